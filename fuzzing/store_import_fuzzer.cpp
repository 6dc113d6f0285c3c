// Any bytes as a file a player loads in place of the saved tank: the checks either refuse it,
// leaving the data directory as it was, or accept it, and then the import puts in place a store
// that opens cleanly and holds exactly the entries the checks counted.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/log.h"
#include "fuzz_check.h"
#include "fuzz_scratch.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/sqlite/store_transfer.h"
#include "save/save_key_table.h"

namespace {

// 2026-03-10 12:00:00 UTC.
constexpr std::int64_t kNow = 1773144000;

bool isEmptyDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    return std::filesystem::is_empty(directory, error) && !error;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(std::getenv("DAPHNIA_FUZZ_LOG") != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    std::filesystem::remove_all(fuzzScratchDirectory(), ignored);
    const std::filesystem::path dataDirectory = fuzzScratchDirectory() / "data";
    std::filesystem::create_directories(dataDirectory);
    const std::filesystem::path file = fuzzScratchDirectory() / "picked.sqlite3";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    engine::Log::beginCapture();
    const sqlite::StoreFileCheck strict = sqlite::checkStoreFile(file, SaveKeyTable::typesReadOf, false);
    const sqlite::StoreFileCheck forced = sqlite::checkStoreFile(file, SaveKeyTable::typesReadOf, true);
    fuzzCheck(!strict.accepted || forced.accepted, "a file the strict check accepts passes the forced one");
    fuzzCheck(strict.accepted || !strict.reason.empty(), "a refusal says why");
    fuzzCheck(!strict.forcible || forced.accepted, "a refusal only about keys is accepted with force");

    const sqlite::StoreImport imported =
        sqlite::importStoreFile(dataDirectory, file, SaveKeyTable::typesReadOf, true, kNow);
    fuzzCheck(imported.done == forced.accepted, "the import does what the check said");
    if (!imported.done) {
        fuzzCheck(isEmptyDirectory(dataDirectory), "a refused file leaves the data directory as it was");
    } else {
        fuzzCheck(imported.backup.empty(), "no backup without a tank before");
        const sqlite::SqliteStore store(dataDirectory, sqlite::SqliteStore::Access::Inspect);
        fuzzCheck(!store.damaged() && store.problem().empty(), "the imported store opens cleanly");
        fuzzCheck(store.entries().size() == forced.entries, "the imported store holds every entry counted");
    }
    engine::Log::endCapture();
    return 0;
}
