#include "desktop/store_tool.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>

#include "desktop/game_storage.h"
#include "platform/posix/data_directory.h"

namespace desktop {

namespace {

std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
    return out;
}

bool parseFloat(const std::string& text, float& value) {
    return parseNumber(text, value) && std::isfinite(value);
}

int usageError(std::ostream& err, const std::string& problem) {
    err << "daphnia store: " << problem << "\n"
        << "Usage:\n"
        << kStoreUsage;
    return 2;
}

}  // namespace

void dumpStore(const engine::Store& store, std::ostream& out) {
    for (const engine::StoredValue& value : store.entries()) {
        out << escaped(value.key) << '\t' << engine::storedTypeName(value.type) << '\t' << escaped(value.text)
            << '\n';
    }
}

bool storeValueFromText(engine::Store& store, const std::string& key, engine::StoredType type,
                        const std::string& text) {
    switch (type) {
    case engine::StoredType::Bool:
        if (text != "true" && text != "false") return false;
        store.setBool(key, text == "true");
        return true;
    case engine::StoredType::Int: {
        std::int32_t value = 0;
        if (!parseNumber(text, value)) return false;
        store.setInt(key, value);
        return true;
    }
    case engine::StoredType::Int64: {
        std::int64_t value = 0;
        if (!parseNumber(text, value)) return false;
        store.setInt64(key, value);
        return true;
    }
    case engine::StoredType::Float: {
        float value = 0.0f;
        if (!parseFloat(text, value)) return false;
        store.setFloat(key, value);
        return true;
    }
    case engine::StoredType::Text: store.setText(key, text); return true;
    }
    return false;
}

int runStoreCommand(const std::vector<std::string>& arguments, const Options& options, std::ostream& out,
                    std::ostream& err) {
    std::optional<std::string> dataDirectory = options.dataDirectory;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--data-dir") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                return usageError(err, "--data-dir needs a directory");
            }
            dataDirectory = arguments[++i];
        } else if (word.rfind("--data-dir=", 0) == 0 && word.size() > 11) {
            dataDirectory = word.substr(11);
        } else if (word.rfind("--", 0) == 0) {
            return usageError(err, "unknown flag " + word);
        } else {
            words.push_back(word);
        }
    }
    if (words.empty()) return usageError(err, "dump, get or set?");

    const std::string& action = words[0];
    const std::size_t wanted = action == "dump" ? 1 : action == "get" ? 2 : action == "set" ? 4 : 0;
    if (wanted == 0) return usageError(err, "unknown store command " + action);
    if (words.size() != wanted) return usageError(err, "wrong number of words for store " + action);

    engine::StoredType type = engine::StoredType::Text;
    if (action == "set" && !engine::parseStoredType(words[2], type)) {
        return usageError(err, "unknown type " + words[2] + " (bool, int, int64, float or text)");
    }

    // Reading a game that was never saved shows nothing, and leaves no empty store behind.
    const bool reading = action != "set";
    const std::filesystem::path directory = engine::resolveDataDirectory(dataDirectory);
    if (reading && !std::filesystem::exists(directory / engine::SqliteStore::kFileName)) {
        if (action == "dump") return 0;
        err << "daphnia store: nothing stored under " << words[1] << "\n";
        return 1;
    }

    // Changing the store under a running game would be lost or overwritten, so set holds the
    // data directory as the game does; reading needs no hold.
    GameStorage storage = openGameStorage(directory, action == "set");
    if (storage.status == GameStorage::Status::AlreadyRunning) {
        err << "daphnia store: the game is running with " << storage.directory.string()
            << "; close it before changing its store\n";
        return 1;
    }

    if (action == "dump") {
        dumpStore(*storage.store, out);
        return 0;
    }
    if (action == "get") {
        for (const engine::StoredValue& value : storage.store->entries()) {
            if (value.key == words[1]) {
                out << value.text << '\n';
                return 0;
            }
        }
        err << "daphnia store: nothing stored under " << words[1] << "\n";
        return 1;
    }
    if (!storeValueFromText(*storage.store, words[1], type, words[3])) {
        err << "daphnia store: " << words[3] << " does not fit the type " << engine::storedTypeName(type)
            << "\n";
        return 2;
    }
    if (!storage.store->persistent() || storage.store->hasUnsavedValues()) {
        err << "daphnia store: the value could not be written to " << storage.store->filePath().string()
            << "\n";
        return 1;
    }
    return 0;
}

}  // namespace desktop
