/*
 * Forwards reads and writes to an inner store and calls back once written values are committed.
 * Each setter writes first and then calls written(), which reports at once or, inside a batch,
 * leaves a mark for commitBatch. Batches may nest, so a depth counter decides which commit
 * reports.
 */
#include "platform/web/flushing_store.h"

namespace web {

FlushingStore::FlushingStore(std::unique_ptr<engine::Store> inner, std::function<void()> committed)
    : inner_(std::move(inner)), committed_(std::move(committed)) {}

bool FlushingStore::getBool(const std::string& key, bool fallback) const {
    return inner_->getBool(key, fallback);
}
std::int32_t FlushingStore::getInt(const std::string& key, std::int32_t fallback) const {
    return inner_->getInt(key, fallback);
}
std::int64_t FlushingStore::getInt64(const std::string& key, std::int64_t fallback) const {
    return inner_->getInt64(key, fallback);
}
float FlushingStore::getFloat(const std::string& key, float fallback) const {
    return inner_->getFloat(key, fallback);
}
std::string FlushingStore::getText(const std::string& key, const std::string& fallback) const {
    return inner_->getText(key, fallback);
}

void FlushingStore::setBool(const std::string& key, bool value) {
    inner_->setBool(key, value);
    written();
}
void FlushingStore::setInt(const std::string& key, std::int32_t value) {
    inner_->setInt(key, value);
    written();
}
void FlushingStore::setInt64(const std::string& key, std::int64_t value) {
    inner_->setInt64(key, value);
    written();
}
void FlushingStore::setFloat(const std::string& key, float value) {
    inner_->setFloat(key, value);
    written();
}
void FlushingStore::setText(const std::string& key, const std::string& value) {
    inner_->setText(key, value);
    written();
}

void FlushingStore::beginBatch() {
    ++batchDepth_;
    inner_->beginBatch();
}

// The callback runs only after the inner commit has returned. Two nested begins, a write and two
// commits take the depth through 2, 1 and 0 and report once, at 0; a batch without writes reports
// nothing.
void FlushingStore::commitBatch() {
    inner_->commitBatch();
    // A commit without a matching begin is still passed on, but must not take the depth below
    // zero.
    if (batchDepth_ == 0) return;
    if (--batchDepth_ == 0 && pending_) {
        pending_ = false;
        if (committed_) committed_();
    }
}

// The page copies the file to lasting storage after the background handler that calls this.
bool FlushingStore::flush() {
    return inner_->flush();
}

std::vector<engine::StoredValue> FlushingStore::entries() const {
    return inner_->entries();
}

void FlushingStore::written() {
    if (batchDepth_ > 0) {
        pending_ = true;
    } else if (committed_) {
        committed_();
    }
}

}  // namespace web
