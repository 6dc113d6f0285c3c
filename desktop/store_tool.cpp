/*
 * Runs the store tool: one call carries out one action on the saved tank and answers an exit
 * status. runStoreCommand checks the words before it resolves the data directory, so a mistyped
 * command touches no file. Dump and get then open the store for inspection, export and import pass
 * the work to the transfer functions, and set and recover change the store through game storage.
 * Results go to out and refusals to err, and text from the user or from a file is escaped before
 * it is printed.
 */
#include "desktop/store_tool.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>

#include "desktop/command_words.h"
#include "desktop/game_storage.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "platform/posix/data_directory.h"
#include "platform/posix/data_directory_lock.h"
#include "platform/posix/work_files.h"
#include "engine/shown_text.h"
#include "platform/sqlite/store_transfer.h"
#include "save/save_key_table.h"

namespace desktop {

namespace {

using engine::shownText;

// Edits needed to turn one key into the other, ignoring case: "possess_coin" is next to
// POSSESS_COIN.
std::size_t distance(const std::string& a, const std::string& b) {
    // One row of the edit distance table is enough: after round i, row[j] is the distance between
    // the first i letters of a and the first j of b. It starts as round 0, where j letters must be
    // inserted.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // toupper is defined only for unsigned char values and EOF, and a plain char can be
            // negative for bytes outside ASCII.
            const bool same = std::toupper(static_cast<unsigned char>(a[i - 1])) ==
                              std::toupper(static_cast<unsigned char>(b[j - 1]));
            // row[j] still holds the previous round here, row[j - 1] already this one, and
            // diagonal the previous round's row[j - 1], saved before it was overwritten. For "ab"
            // and "AC" the last cell is min(1 + 1, 1 + 1, 0 + 1) = 1, one replaced letter.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The key of the game nearest to a key it does not use, or "" when none is near enough to be
// what was meant.
std::string nearestKey(const std::string& key) {
    std::string nearest;
    // One more than the largest distance accepted, because a key must come in below it. A key of
    // 12 letters gives max(2, 4) + 1 = 5, so up to 4 edits pass; one of 3 letters allows 2.
    std::size_t best = std::max<std::size_t>(2, key.size() / 3) + 1;
    std::size_t bestLengthGap = 0;
    std::size_t bestPrefix = 0;
    for (const std::string& known : SaveKeyTable::keys()) {
        const std::size_t d = distance(key, known);
        // The sizes are unsigned, so the smaller is taken from the larger; the other way round
        // would wrap to a huge number.
        const std::size_t lengthGap = known.size() > key.size() ? known.size() - key.size() : key.size() - known.size();
        std::size_t prefix = 0;
        while (prefix < key.size() && prefix < known.size() && key[prefix] == known[prefix]) ++prefix;
        // Between keys as near, the one of the same length that starts the same way longest:
        // WF61_REGISTER is nearer WF60_REGISTER than WF1_REGISTER or WF11_REGISTER.
        const bool better = d < best || (d == best && !nearest.empty() &&
                                         (lengthGap < bestLengthGap || (lengthGap == bestLengthGap && prefix > bestPrefix)));
        // A tie counts only once a key has been found. Without the empty() test, a key exactly at
        // the starting value of best, one edit too far, could get in as a tie. For WF61_REGISTER
        // the three keys named above are all 1 edit away: WF1_REGISTER loses by its length gap of
        // 1, and WF11_REGISTER by a shared prefix of 2 against 3.
        if (better) {
            best = d;
            bestLengthGap = lengthGap;
            bestPrefix = prefix;
            nearest = known;
        }
    }
    return nearest;
}

// Infinity and NaN count as text that does not fit, even where parseNumber reads them. value may
// have changed when this answers false.
bool parseFloat(const std::string& text, float& value) {
    return parseNumber(text, value) && std::isfinite(value);
}

// The desktop:: prefix selects the shared function with four arguments; this one adds the tool's
// name and usage text.
int usageError(std::ostream& err, const std::string& problem) {
    return desktop::usageError(err, "daphnia store", problem, kStoreUsage);
}

// For a flush that failed: the reason comes from the store itself, so call it before anything else
// is done with the store.
int notWritten(const sqlite::SqliteStore& store, std::ostream& err) {
    err << "daphnia store: nothing could be written to " << shownText(store.filePath().string()) << " ("
        << shownText(store.problem()) << ")\n";
    return 1;
}

// dump (no key) or get: reads the file as it is, without the data directory's lock, so it
// works beside a running game and on a file that can only be read.
int readStore(const std::filesystem::path& directory, const std::string* key, std::ostream& out,
              std::ostream& err) {
    const sqlite::SqliteStore store(directory, sqlite::SqliteStore::Access::Inspect);
    // Damage is tested before the general problem, since its message prints problem() too; in the
    // other order a damaged file could be reported without the advice about recover.
    if (store.damaged()) {
        err << "daphnia store: " << shownText(store.filePath().string()) << " is damaged ("
            << shownText(store.problem()) << "); it is left as it is (the game moves it aside and keeps what can still be read; "
               "store recover copies that from a kept file)\n";
        return 1;
    }
    if (!store.problem().empty()) {
        err << "daphnia store: cannot read " << shownText(store.filePath().string()) << " ("
            << shownText(store.problem()) << ")\n";
        return 1;
    }
    // A null key means dump.
    if (key == nullptr) {
        dumpStore(store, out);
        return 0;
    }
    for (const engine::StoredValue& value : store.entries()) {
        if (value.key == *key) {
            // Only the value is printed, without its type, but escaped as in a dump, so it stays
            // on one line.
            out << engine::escapedField(value.text) << '\n';
            return 0;
        }
    }
    err << "daphnia store: nothing stored under " << shownText(*key) << "\n";
    return 1;
}

// A refusal that --force would override, with the flag named.
std::string withForceHint(std::string message, const char* hint) {
    // The full stop moves behind the hint: "It exists." becomes "It exists (--force replaces
    // it).".
    if (!message.empty() && message.back() == '.') message.pop_back();
    return message + " (" + hint + ").";
}

// Takes no lock on the data directory. The flag is suggested only when the refusal is marked
// forcible, so nobody is sent to try --force where it would not help.
int exportStore(const std::filesystem::path& directory, const std::string& file, bool force, std::ostream& out,
                std::ostream& err) {
    const sqlite::StoreExport exported = sqlite::exportStoreFile(directory, file, force);
    if (!exported.done) {
        err << "daphnia store: "
            << (exported.forcible ? withForceHint(exported.message, "--force replaces it") : exported.message) << "\n";
        return 1;
    }
    out << exported.message << "\n";
    return 0;
}

int importStore(const std::filesystem::path& directory, const std::string& file, bool force, std::ostream& out,
                std::ostream& err) {
    // The game would write its own tank over the imported one, so this holds the data directory
    // as the game does.
    const posix::DataDirectoryLock lock(directory);
    // The lock object lives until the function returns, so the directory stays held throughout the
    // import.
    if (lock.heldByAnotherProcess()) {
        err << "daphnia store: the game is running with " << shownText(directory.string())
            << "; close it before importing a tank\n";
        return 1;
    }
    // Failing to get the lock for another reason than a running game is only logged, and the
    // import continues.
    if (!lock.acquired()) engine::Log::write(lock.failure());
    const sqlite::StoreImport imported =
        sqlite::importStoreFile(directory, file, SaveKeyTable::typesReadOf, force, engine::SystemClock().now());
    if (!imported.done) {
        err << "daphnia store: "
            << (imported.forcible ? withForceHint(imported.message, "--force imports it anyway") : imported.message)
            << "\n";
        return 1;
    }
    out << imported.message << "\n";
    // A damaged store was kept as it was, which import refuses; recover reads what it still holds.
    if (!imported.backup.empty()) {
        // Both paths are quoted for the shell so that the line can be pasted, and the directory is
        // always named, so the command reaches the same store even when the default was used.
        out << "To bring it back: daphnia store " << (imported.backupIsDamaged ? "recover " : "import ")
            << engine::shellQuoted(imported.backup.string()) << " --data-dir " << engine::shellQuoted(directory.string())
            << "\n";
    }
    return 0;
}

}  // namespace

// Lines keep the order of entries(). A tab inside a key is escaped, so the two raw tabs of a line
// always separate its three fields.
void dumpStore(const engine::Store& store, std::ostream& out) {
    for (const engine::StoredValue& value : store.entries()) {
        out << engine::escapedField(value.key) << '\t' << engine::storedTypeName(value.type) << '\t'
            << engine::escapedField(value.text) << '\n';
    }
}

// The text is parsed before any setter is called, so a false answer leaves the store unchanged.
// Nothing is flushed here; that is the caller's part.
bool storeValueFromText(engine::Store& store, const std::string& key, engine::StoredType type,
                        const std::string& text) {
    switch (type) {
    case engine::StoredType::Bool:
        // Exactly these two spellings are taken: "TRUE" and "1" are refused.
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
    // Any text fits, the empty one included.
    case engine::StoredType::Text: store.setText(key, text); return true;
    }
    // Reached only by a type value outside the cases above.
    return false;
}

int runStoreCommand(const std::vector<std::string>& arguments, const Options& options, std::ostream& out,
                    std::ostream& err) {
    // Starts from the directory given before the subcommand; a --data-dir among the tool's own
    // words replaces it.
    std::optional<std::string> dataDirectory = options.dataDirectory;
    bool force = false;
    std::vector<std::string> words;
    CLI::App app("", "daphnia store");
    prepareApp(app);
    app.add_option("--data-dir", dataDirectory);
    addSwitch(app, "--force", force, "");
    app.add_option("words", words)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    const std::string wrongWords = readWords(app, arguments);
    if (!wrongWords.empty()) return usageError(err, wrongWords);
    if (dataDirectory && dataDirectory->empty()) return usageError(err, "--data-dir needs a directory");
    if (words.empty()) return usageError(err, "dump, get, set, export, import or recover?");

    const std::string& action = words[0];
    // The counts include the action itself: set KEY TYPE VALUE makes 4. 0 marks an unknown action,
    // which must be reported before the counts are compared.
    const std::size_t wanted = action == "dump"      ? 1
                               : action == "get"     ? 2
                               : action == "set"     ? 4
                               : action == "recover" ? 2
                               : action == "export"  ? 2
                               : action == "import"  ? 2
                                                     : 0;
    if (wanted == 0) return usageError(err, "unknown store command " + shownText(action));
    if (words.size() != wanted) return usageError(err, "wrong number of words for store " + action);
    if (force && action != "set" && action != "import" && action != "export") {
        return usageError(err, "--force goes with store set, import and export only");
    }
    // words[1] exists here, because each of these actions has passed the check for at least 2
    // words.
    if ((action == "import" || action == "export" || action == "recover") && words[1].empty()) {
        return usageError(err, "the file name is empty");
    }
    if ((action == "get" || action == "set") && words[1].empty()) return usageError(err, "the key is empty");

    engine::StoredType type = engine::StoredType::Text;
    if (action == "set") {
        if (!engine::parseStoredType(words[2], type)) {
            return usageError(err, "unknown type " + shownText(words[2]) + " (bool, int, int64, float or text)");
        }
        // Empty when the game does not use the key. A known key with another type and an unknown
        // key are refused separately, and --force skips both checks, but not the check that the
        // value fits the type.
        const std::optional<engine::StoredType> expected = SaveKeyTable::typeOf(words[1]);
        if (expected && *expected != type && !force) {
            err << "daphnia store: the game keeps " << shownText(words[1]) << " as " << engine::storedTypeName(*expected)
                << ", not " << shownText(words[2]) << " (--force writes it anyway)\n";
            return 2;
        }
        // A key the game does not use would sit in the store for ever, read by nothing.
        if (!expected && !force) {
            const std::string nearest = nearestKey(words[1]);
            err << "daphnia store: the game does not use the key " << shownText(words[1])
                << (nearest.empty() ? "" : " (did you mean " + nearest + "?)") << "; --force writes it anyway\n";
            return 2;
        }
    }

    const std::filesystem::path directory = posix::resolveDataDirectory(dataDirectory);
    // Ctrl+C during an export or import leaves none of its work files behind.
    if (action == "export" || action == "import") posix::WorkFiles::removeOnStopSignals();
    // These four return before game storage is opened. Import has to, as it takes the directory's
    // lock itself.
    if (action == "dump") return readStore(directory, nullptr, out, err);
    if (action == "get") return readStore(directory, &words[1], out, err);
    if (action == "export") return exportStore(directory, words[1], force, out, err);
    if (action == "import") return importStore(directory, words[1], force, out, err);

    // Changing the store under a running game would be lost or overwritten, so set and recover
    // hold the data directory as the game does.
    GameStorage storage = openGameStorage(directory);
    if (storage.status == GameStorage::Status::AlreadyRunning) {
        err << "daphnia store: the game is running with " << shownText(storage.directory.string())
            << "; close it before changing its store\n";
        return 1;
    }
    // The store belongs to storage, which must stay alive until the last use of this reference.
    sqlite::SqliteStore& store = *storage.store;

    if (action == "recover") {
        std::string failure;
        const std::optional<std::size_t> copied = store.recoverFrom(words[1], failure);
        // No value means the file could not be read; a count of 0 is still a success.
        if (!copied) {
            err << "daphnia store: cannot read " << shownText(words[1]) << " (" << shownText(failure) << ")\n";
            return 1;
        }
        // Success is reported only after the flush, so the message never announces entries that
        // were not written.
        if (!store.flush()) return notWritten(store, err);
        out << "copied " << engine::counted(*copied, "entry", "entries") << " from " << shownText(words[1]) << " into "
            << shownText(store.filePath().string()) << "\n";
        return 0;
    }
    // On a value that does not fit, this returns before the flush with nothing set.
    if (!storeValueFromText(store, words[1], type, words[3])) {
        err << "daphnia store: " << shownText(words[3]) << " does not fit the type " << engine::storedTypeName(type)
            << "\n";
        return 2;
    }
    if (!store.flush()) return notWritten(store, err);
    return 0;
}

}  // namespace desktop
