#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/store.h"

namespace web {

// A store that says when its writes have been committed: after every write outside a batch,
// and after the outermost commit of a batch. The browser uses it to copy the database file to
// lasting storage, which only happens when asked.
class FlushingStore final : public engine::Store {
public:
    FlushingStore(std::unique_ptr<engine::Store> inner, std::function<void()> committed);

    bool getBool(const std::string& key, bool fallback = false) const override;
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override;
    std::int64_t getInt64(const std::string& key, std::int64_t fallback = 0) const override;
    float getFloat(const std::string& key, float fallback = 0.0f) const override;
    std::string getText(const std::string& key, const std::string& fallback) const override;

    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setInt64(const std::string& key, std::int64_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setText(const std::string& key, const std::string& value) override;

    void beginBatch() override;
    void commitBatch() override;
    bool flush() override;

    std::vector<engine::StoredValue> entries() const override;

private:
    void written();

    std::unique_ptr<engine::Store> inner_;
    std::function<void()> committed_;
    int batchDepth_ = 0;
    bool pending_ = false;
};

}  // namespace web
