/*
 * Runs the `daphnia sim` command: it turns the words into a SimRequest, plays the batch and writes
 * the report. readRequest refuses bad values, unreadable files and oversized batches before the
 * first run, so that a long batch is not wasted on them. runAll writes CSV or JSON rows while the
 * runs arrive and gathers the results per profile; the text, table, warnings and plot are made
 * from those afterwards. Checking helpers answer with the problem as text, empty for success.
 * Reports go to `out`, progress and warnings to `err`, so the output can be piped.
 */
#include "desktop/sim_tool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "desktop/command_words.h"
#include "desktop/sim_plot.h"
#include "desktop/store_tool.h"
#include "engine/memory_store.h"
#include "engine/log.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/sqlite/store_transfer.h"
#include "save/save_data.h"
#include "save/save_key_table.h"
#include "sim/player_profile.h"
#include "sim/sim_batch.h"
#include "sim/sim_report.h"
#include "texts/language.h"

namespace desktop {
namespace {

// Bounds for each flag alone. Their product is limited separately by kMostRunDays: 100000 seeds
// and 3650 days both pass here, but make 365 million days to play for one profile.
constexpr int kMostDays = 3650;
constexpr int kMostSeeds = 100000;
constexpr int kMostJobs = 256;
// Far enough from the ends of the clock that a run never reaches them: 2100-01-01.
constexpr std::int64_t kLatestStart = 4102444800;

enum class Format { Text, Csv, Json, Table };

// What one command line asks for; the initial values stand for flags that were not given. An empty
// `plot` or `from` means no plot and a new game.
struct SimRequest {
    SimBatch batch;
    Format format = Format::Text;
    std::string plot;
    std::string from;
    // Lets --start win over the day derived from --from. batch.start cannot tell, since it holds a
    // default when the flag is absent.
    bool startGiven = false;
    bool listProfiles = false;
    bool help = false;
    // The language the report names the kinds in; the system's when not given.
    std::optional<Language> language;
};

// The whole word must be a number that fits the type, so "30x", "+5" and an overflowing value
// fail. For an unsigned type "-1" fails as well. `value` keeps what it held when nothing could be
// read.
template <class Number>
bool readNumber(const std::string& word, Number& value) {
    const char* end = word.data() + word.size();
    const auto [rest, problem] = std::from_chars(word.data(), end, value);
    return problem == std::errc() && rest == end && !word.empty();
}

// A profile is a few lines; anything longer is not one.
constexpr std::size_t kLargestProfileBytes = 64 * 1024;
// Runs times days: about what a machine plays in a few minutes. More is refused before it starts.
constexpr std::int64_t kMostRunDays = 20'000'000;

// A given text in quotes, as messages show it.
std::string quoted(const std::string& text) {
    std::string shown = "\"";
    shown += SimReport::shownText(text);
    shown += '"';
    return shown;
}

// Closes the descriptor on every way out of readProfileFile. Copying is deleted because two owners
// would close the same number twice, and the second close could hit a file opened in between.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        // A failed open leaves -1 here, which must not be closed.
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The text of a profile file, or why there is none: only a regular file is read (a FIFO or a
// device never answers, or never ends), and never more than a profile can be, since the size a
// file under /proc reports says nothing.
std::string readProfileFile(const std::string& given, std::string& text) {
    const std::string shown = quoted(given);
    // Not blocking, so that opening a FIFO with no writer returns at once.
    const FileDescriptor file(open(given.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return "no built-in profile and no readable file named " + shown + " (sim --profiles lists them)";
    struct stat status {};
    // Asks the open descriptor rather than the path, so the kind checked belongs to the very file
    // that is read below, even if the name is replaced meanwhile.
    if (fstat(file.get(), &status) != 0) return "cannot read the profile file " + shown;
    if (S_ISDIR(status.st_mode)) return shown + " is a folder, not a profile file";
    if (!S_ISREG(status.st_mode)) return shown + " is not a regular file, so it is not read as a profile";
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(file.get(), buffer, sizeof buffer);
        // A signal interrupted the read before any data came; nothing is lost by asking again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return "cannot read the profile file " + shown;
        if (got == 0) return {};
        text.append(buffer, static_cast<std::size_t>(got));
        // Counts the bytes really read. The check follows the append, so the text may pass the
        // limit by less than one buffer before it is refused; exactly 64 KiB is accepted.
        if (text.size() > kLargestProfileBytes) {
            return shown + " is larger than " + std::to_string(kLargestProfileBytes / 1024) + " KiB, too large for a profile";
        }
    }
}

// A built-in name, else a file of that name.
std::string readProfile(const std::string& given, std::vector<PlayerProfile>& profiles) {
    // The built-in name wins over a file called the same; a path such as ./NAME still reaches the
    // file.
    if (const PlayerProfile* builtIn = PlayerProfiles::findBuiltIn(given)) {
        profiles.push_back(*builtIn);
        return {};
    }
    std::string text;
    const std::string problem = readProfileFile(given, text);
    if (!problem.empty()) return problem;
    // The file name without folder and ending goes along to the parser: for "players/busy.txt"
    // that is "busy".
    const std::string stem = std::filesystem::path(given).stem().string();
    const ProfileReading reading = PlayerProfiles::parse(text, stem);
    if (!reading.profile) return SimReport::shownText(given) + ": " + SimReport::shownText(reading.error);
    profiles.push_back(*reading.profile);
    return {};
}

// The entries of a saved tank: the store of a data folder, or an exported store file, checked as
// an import would check it. Nothing is changed in either.
std::string readSavedTank(const std::filesystem::path& given, std::vector<engine::StoredValue>& entries) {
    namespace fs = std::filesystem;
    const std::string shown = quoted(given.string());
    std::error_code error;
    // With an error_code these calls answer false instead of throwing, so a path that cannot be
    // examined goes on to checkStoreFile and is refused with its reason.
    if (fs::is_directory(given, error)) {
        if (!fs::is_regular_file(given / sqlite::SqliteStore::kFileName, error)) {
            return "--from " + shown + ": the folder holds no saved tank (" + sqlite::SqliteStore::kFileName + ")";
        }
        const sqlite::SqliteStore store(given, sqlite::SqliteStore::Access::Inspect);
        // Asked before the entries are taken, so a store with a reported problem never becomes the
        // start of a run.
        if (store.damaged() || !store.problem().empty()) {
            return "--from " + shown + ": " + SimReport::shownText(store.problem());
        }
        entries = store.entries();
        return {};
    }
    const sqlite::StoreFileCheck check = sqlite::checkStoreFile(given, SaveKeyTable::typesReadOf, false);
    if (!check.accepted) return "--from " + shown + ": " + SimReport::shownText(check.reason);
    entries = check.values;
    return {};
}

// Midnight (UTC) after the saved tank was last left, or nothing when it does not say.
std::optional<std::int64_t> dayAfterExit(const std::vector<engine::StoredValue>& entries) {
    // The entries are typed texts. Putting them into a store in memory lets the exit time be read
    // with the ordinary getters.
    engine::MemoryStore store;
    for (const engine::StoredValue& entry : entries) storeValueFromText(store, entry.key, entry.type, entry.text);
    std::int64_t exit = store.getInt64(SaveKey::kExitTime, 0);
    // The time may be held as a 32-bit value instead. Reading it as unsigned carries times past
    // January 2038, which are negative as an int: -1000000000 becomes 3294967296.
    if (exit == 0) exit = static_cast<std::uint32_t>(store.getInt(SaveKey::kExitTime, 0));
    // The upper bound also covers the result: the latest exit let through, one second before
    // kLatestStart, rounds up to exactly kLatestStart.
    if (exit <= 0 || exit >= kLatestStart) return std::nullopt;
    // The division drops the time of day: 100000 / 86400 is 1, so the answer is 2 * 86400 =
    // 172800. An exit exactly at midnight also moves on a full day.
    return (exit / 86400 + 1) * 86400;
}

// Why the plot could not be written to `file`, found before the runs rather than after them; ""
// when it can.
std::string plotRefusal(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    const std::string shown = quoted(file.string());
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // An existing file is overwritten in place, so the file itself must be writable. For a new one
    // it is the folder that counts, as checked below.
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) return "--plot " + shown + " is not a regular file";
        if (access(file.c_str(), W_OK) != 0) return "--plot " + shown + " cannot be written";
        return {};
    }
    // A bare name such as "plot.png" has an empty parent, which stands for the current folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) return "--plot " + shown + ": no folder to write it in";
    // Creating a file needs write permission on the folder and also search permission to reach
    // into it.
    if (access(folder.c_str(), W_OK | X_OK) != 0) return "--plot " + shown + ": its folder cannot be written";
    return {};
}

// The words of `daphnia sim`, as given: the values are checked after the words are read, so that
// each refusal says what the flag needs.
struct SimWords {
    std::vector<std::string> profiles;
    // Kept as text, and optional so that an absent number flag leaves the batch's default alone
    // while one given as an empty word is still refused.
    std::optional<std::string> days, seeds, jobs, firstSeed, start, plot, from, language;
    bool json = false, csv = false, table = false;
};

// Reads the words into `words`; "" when they fit together.
std::string readWords(const std::vector<std::string>& arguments, SimRequest& request, SimWords& words) {
    CLI::App app("", "daphnia sim");
    prepareApp(app);
    addSwitch(app, "--help", request.help, "");
    addSwitch(app, "--profiles", request.listProfiles, "");
    addSwitch(app, "--without-each-bait", request.batch.withoutEachBait, "");
    addSwitch(app, "--json", words.json, "");
    addSwitch(app, "--csv", words.csv, "");
    addSwitch(app, "--table", words.table, "");
    // Every --profile counts, in the order given.
    app.add_option("--profile", words.profiles)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--days", words.days);
    app.add_option("--seeds", words.seeds);
    app.add_option("--jobs", words.jobs);
    app.add_option("--first-seed", words.firstSeed);
    app.add_option("--start", words.start);
    app.add_option("--plot", words.plot);
    app.add_option("--from", words.from);
    app.add_option("--language", words.language);
    // Qualified to call the shared two-argument function rather than the one being defined here.
    return desktop::readWords(app, arguments);
}

// An empty answer when the words make a request.
std::string readRequest(const std::vector<std::string>& arguments, SimRequest& request) {
    SimBatch& batch = request.batch;
    SimWords words;
    const std::string wrongWords = readWords(arguments, request, words);
    if (!wrongWords.empty()) return wrongWords;
    // Each flag counts as 0 or 1, so any two of them together make the sum exceed 1.
    if (int{words.json} + int{words.csv} + int{words.table} > 1) return "--json, --csv and --table exclude each other";
    if (words.json) request.format = Format::Json;
    if (words.csv) request.format = Format::Csv;
    if (words.table) request.format = Format::Table;
    for (const std::string& profile : words.profiles) {
        // Profiles are loaded in the order given, and that order becomes their index in the batch
        // and in the results.
        const std::string problem = readProfile(profile, batch.profiles);
        if (!problem.empty()) return problem;
    }
    // The order inside the condition matters: the range is looked at only after the number was
    // read. A missing flag skips it all.
    if (words.days && (!readNumber(*words.days, batch.days) || batch.days < 1 || batch.days > kMostDays)) {
        return "--days needs a whole number from 1 to " + std::to_string(kMostDays);
    }
    if (words.seeds && (!readNumber(*words.seeds, batch.seeds) || batch.seeds < 1 || batch.seeds > kMostSeeds)) {
        return "--seeds needs a whole number from 1 to " + std::to_string(kMostSeeds);
    }
    if (words.jobs && (!readNumber(*words.jobs, batch.jobs) || batch.jobs < 1 || batch.jobs > kMostJobs)) {
        return "--jobs needs a whole number from 1 to " + std::to_string(kMostJobs);
    }
    // No range test is needed beyond the type's own; whether the seeds counted from here still fit
    // is checked further down, when both numbers are known.
    if (words.firstSeed && !readNumber(*words.firstSeed, batch.firstSeed)) {
        return "--first-seed needs a whole number from 0 to 4294967295";
    }
    if (words.start) {
        if (!readNumber(*words.start, batch.start) || batch.start < 0 || batch.start > kLatestStart) {
            return "--start needs whole seconds since 1970, up to the year 2100";
        }
        request.startGiven = true;
    }
    if (words.from) request.from = *words.from;
    if (words.language) {
        request.language = Languages::fromCode(*words.language);
        if (!request.language) return "--language needs ja or en";
    }
    if (words.plot) {
        // The comparison is case-sensitive, so "a.PNG" is refused. So is a file called just
        // ".png", because a name that begins with its only dot has no extension.
        if (std::filesystem::path(*words.plot).extension() != ".png") return "--plot needs a FILE.png";
        const std::string problem = plotRefusal(*words.plot);
        if (!problem.empty()) return problem;
        request.plot = *words.plot;
    }
    // --help and --profiles play nothing, so they need no profile. The values of other flags given
    // beside them are still checked above.
    if (!request.help && !request.listProfiles && batch.profiles.empty()) return "give at least one --profile";
    if (!request.from.empty() && !request.help && !request.listProfiles) {
        // Shared ownership, because the callback stored in the batch outlives this function.
        // Copies of the callback then refer to one list, which they only read.
        auto entries = std::make_shared<std::vector<engine::StoredValue>>();
        const std::string problem = readSavedTank(request.from, *entries);
        if (!problem.empty()) return problem;
        // Without a usable exit time the batch keeps its default start. This must come after
        // --start has been read, or startGiven would not be known yet.
        if (!request.startGiven) batch.start = dayAfterExit(*entries).value_or(batch.start);
        // Fills a store with the saved entries, so that a run can begin from that tank rather than
        // from an empty one.
        batch.prepareStore = [entries](engine::Store& store) {
            for (const engine::StoredValue& entry : *entries) storeValueFromText(store, entry.key, entry.type, entry.text);
        };
    }
    // The sum is made in 64 bits so that it cannot wrap. First seed 4294967295 with one seed is
    // the last one itself and passes; with two seeds it is refused.
    if (std::uint64_t{batch.firstSeed} + static_cast<std::uint64_t>(batch.seeds) - 1 > 0xffffffffull) {
        return "--first-seed plus --seeds runs past the last seed, 4294967295";
    }
    // Counts every run of the batch, over all profiles and seeds. 5479 runs of 3650 days make
    // 19998350 and pass; one run more makes 20002000 and is refused.
    const std::int64_t runDays = static_cast<std::int64_t>(batch.runCount()) * static_cast<std::int64_t>(batch.days);
    if (runDays > kMostRunDays) {
        return engine::formatText("%zu runs x %d days is %lld days to play, more than the %lld that finish in minutes; "
                                  "ask for fewer profiles, seeds or days",
                                  batch.runCount(), batch.days, static_cast<long long>(runDays),
                                  static_cast<long long>(kMostRunDays));
    }
    return {};
}

void writeHelp(std::ostream& out) {
    out << "Usage: daphnia sim --profile NAME|FILE [--profile ...] [FLAGS]\n"
           "\n"
           "Plays the game's own rules (spawning, rot, the minute tick, the catch-up after time away,\n"
           "items, bait, coins, the picture book) for a player profile, with no window, day after\n"
           "day, once per seed. Prints per day the coins, coins earned, coins spent on items and on\n"
           "bait, water fleas caught, kinds found, items owned and placed and hours of bait (means\n"
           "over the seeds), then per profile the day the picture book was complete and the kinds\n"
           "found (median, 10th and 90th percentile over the seeds), the income until the coin limit\n"
           "(999999) and the day it was reached, what each bait cost, the ten rarest kinds with their\n"
           "chance per spawn, and for every kind the share of seeds that found it and the median day.\n"
           "Warns of a rule of a profile that never acted because what it waits for never came.\n"
           "\n"
           "Flags (a value after a space or an =: --days 30 or --days=30):\n"
           "  --profile NAME|FILE   a built-in profile or a profile file; several compare them\n"
           "  --days N              days to play (30)\n"
           "  --seeds K             runs per profile, seeds S to S+K-1 (1)\n"
           "  --first-seed S        the first seed (1)\n"
           "  --start EPOCH         midnight of the first day, seconds since 1970 (2027-01-01 UTC);\n"
           "                        the calendar follows TZ, and bait favours that month's kinds\n"
           "  --from DIR|FILE       start from a saved tank instead of a new game: a data folder\n"
           "                        or a file that `daphnia store export` wrote; the first day is\n"
           "                        then the one after the tank was last left, unless --start\n"
           "  --without-each-bait   play each seed again without each bait kind, and report what\n"
           "                        that kind brought against its cost (six times the runs)\n"
           "  --jobs J              runs side by side on J threads (default: one per processor)\n"
           "  --json | --csv        everything, per profile, seed and day, instead of the text\n"
           "  --table               only the summary, as a Markdown table\n"
           "  --plot FILE.png       draw the picture book's completion and the coins over the days\n"
           "  --profiles            list the built-in profiles' names\n"
           "  --language ja|en      name the kinds in Japanese or English (default: as LC_ALL,\n"
           "                        LC_MESSAGES or LANG say, like the game)\n"
           "\n"
           "Built-in profiles:\n";
    for (const PlayerProfile& profile : PlayerProfiles::builtIn()) {
        out << "  " << profile.name << std::string(std::max<std::size_t>(12 - profile.name.size(), 1), ' ')
            << profile.about << "\n";
    }
    out << "\n" << PlayerProfiles::formatHelp();
}

// The game's own log lines say nothing to a reader of the tables; they stay quiet for the run.
class QuietLog {
public:
    QuietLog() { engine::Log::setEcho(false); }
    // In a destructor, so that the echo returns even when a run throws.
    ~QuietLog() { engine::Log::setEcho(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

// Runs every profile and seed, on several threads when asked, and writes the per-run rows of
// --csv and --json as the runs arrive; on a terminal a progress line counts the finished runs.
std::vector<ProfileRuns> runAll(const SimRequest& request, std::ostream& out, std::ostream& err) {
    const SimBatch& batch = request.batch;
    const bool csv = request.format == Format::Csv;
    const bool json = request.format == Format::Json;
    std::vector<ProfileRuns> all;
    // One entry per profile in batch order, since run.profile is used as an index into this list.
    // It is complete before the first run, so it does not grow while results are being added.
    for (const PlayerProfile& profile : batch.profiles) all.emplace_back(profile, batch.days);
    if (csv) SimReport::writeCsvHeader(out);
    if (json) SimReport::writeJsonStart(batch.days, out);
    // The runs come profile after profile; a profile's JSON closes with its summary when the
    // next one begins.
    std::optional<std::size_t> current;
    // Receives each finished run. It writes to `out` and changes shared state without a lock, so
    // it relies on batch.run handing over one result at a time.
    const auto take = [&](const BatchRun& run, SimResult&& result) {
        ProfileRuns& runs = all[run.profile];
        // A run played without one bait serves only the comparison with the normal runs. It is
        // gathered apart and returns early, so it adds no row and opens no JSON profile.
        if (run.withoutBait >= 0) {
            runs.addWithoutBait(run.withoutBait, result);
            return;
        }
        // An empty `current` differs from any index, so the first run opens the first profile. A
        // profile that came back after another had begun would be opened twice, which is why the
        // order of arrival matters.
        if (json && current != run.profile) {
            if (current) SimReport::writeJsonProfileEnd(all[*current], out);
            SimReport::writeJsonProfileStart(runs.profile(), !current, out);
            current = run.profile;
        }
        if (csv) SimReport::writeCsvRows(runs.profile(), run.seed, result, out);
        // Must stay before runs.add: a seed count of 0 is what marks the profile's first run.
        if (json) SimReport::writeJsonRun(run.seed, result, runs.seeds() == 0, out);
        runs.add(result);
    };
    // Only when err is a terminal, since the line redraws itself with "\r" and would fill a log
    // file with fragments. A single run has no progress to count.
    const bool showProgress = isatty(STDERR_FILENO) == 1 && batch.runCount() > 1;
    {
        const QuietLog quiet;
        if (showProgress) {
            batch.run(take, [&err](std::size_t done, std::size_t total) {
                err << "\rsim: " << done << " of " << total << " runs" << std::flush;
            });
            // Ends the redrawn line, so that later warnings start on a line of their own.
            err << "\n";
        } else {
            batch.run(take);
        }
    }
    if (json) {
        // The last profile has no successor to close it, so it is closed here. Without any run
        // there is none open.
        if (current) SimReport::writeJsonProfileEnd(all[*current], out);
        SimReport::writeJsonEnd(out);
    }
    return all;
}

}  // namespace

int runSimCommand(const std::vector<std::string>& arguments, const Options& options, std::ostream& out,
                  std::ostream& err) {
    SimRequest request;
    // Refused words win over --help and --profiles, because the request is judged as a whole
    // before either is answered.
    const std::string problem = readRequest(arguments, request);
    if (!problem.empty()) {
        return usageError(err, "daphnia sim", problem, kSimUsage);
    }
    // In force until the function returns, so that the help, reports, warnings and plot all fall
    // within it. --language wins over the language from the general options.
    const ScopedLanguage language(request.language.value_or(options.language));
    if (request.help) {
        writeHelp(out);
        return 0;
    }
    if (request.listProfiles) {
        for (const PlayerProfile& profile : PlayerProfiles::builtIn()) out << profile.name << "\n";
        return 0;
    }

    const std::vector<ProfileRuns> all = runAll(request, out, err);
    // CSV and JSON need nothing here, as runAll has already written them in full.
    if (request.format == Format::Text) SimReport::writeText(all, out);
    if (request.format == Format::Table) SimReport::writeSummaryTable(all, out);
    // On err and for every format, so a warning does not disturb output that another program
    // reads.
    for (const ProfileRuns& runs : all) {
        for (const std::string& warning : SimReport::warnings(runs)) err << "daphnia sim: warning: " << warning << "\n";
    }
    if (!request.plot.empty()) {
        std::string error;
        // Drawn last, so the report is already written when drawing fails; only the exit status
        // then tells a script that the plot is missing.
        if (!writeSimPlot(all, request.plot, error)) {
            err << "daphnia sim: cannot draw " << request.plot << ": " << error << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace desktop
