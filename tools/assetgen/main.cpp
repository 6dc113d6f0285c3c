// assetgen: draws every picture the game names, synthesizes its sounds and installs its font,
// all under one output folder (the build's Resources/).

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/asset_list.h"
#include "pictures.h"
#include "sounds.h"
#include "text.h"

namespace {

using assetgen::PictureRecipe;
using assetgen::SoundRecipe;

// Goes to stderr for --help as well as for wrong arguments.
void printUsage() {
    std::fputs(
        "usage: assetgen --out DIR\n"
        "Draws the game's pictures and the web app's icons and makes its sounds into DIR (the build\n"
        "writes the game font beside them with tools/gamefont).\n",
        stderr);
}

// The generator must draw exactly the files the game loads: no more, no fewer.
std::vector<std::string> checkCoverage(const assetgen::PictureRecipes& pictures,
                                       const std::vector<SoundRecipe>& sounds) {
    // Problems are collected instead of thrown, so a single run can report them all.
    std::vector<std::string> problems;
    std::set<std::string> drawn;
    for (const PictureRecipe& recipe : pictures) {
        // insert answers false when the path is already there. Two recipes for one path would
        // write the same file, perhaps from two threads at once.
        if (!drawn.insert(recipe.path).second) {
            problems.push_back("drawn twice: " + recipe.path);
        }
    }
    // The default and the English pictures form one wanted set, since addWorded makes recipes for
    // both.
    std::set<std::string> wanted(allPicturePaths().begin(), allPicturePaths().end());
    wanted.insert(englishPicturePaths().begin(), englishPicturePaths().end());
    for (const std::string& path : wanted) {
        if (drawn.count(path) == 0) {
            problems.push_back("no recipe for the picture " + path);
        }
    }
    for (const std::string& path : drawn) {
        if (wanted.count(path) == 0) {
            problems.push_back("a picture the game does not use: " + path);
        }
    }
    std::set<std::string> made;
    for (const SoundRecipe& recipe : sounds) {
        made.insert(recipe.path);
    }
    for (const std::string& path : allSoundPaths()) {
        if (made.count(path) == 0) {
            problems.push_back("no recipe for the sound " + path);
        }
    }
    // Catches extra sounds by number alone, without naming them. With one missing and one extra
    // the counts agree, but the loop above has then reported the missing one.
    if (made.size() != allSoundPaths().size()) {
        problems.push_back("the sound recipes and the game's sound list differ");
    }
    return problems;
}

void makePicture(const PictureRecipe& recipe, const std::filesystem::path& outRoot) {
    assetgen::Canvas canvas(recipe.width, recipe.height);
    // Seeded from the path, so a picture comes out the same whichever thread draws it and in
    // whatever order.
    assetgen::Dice dice(recipe.path);
    recipe.paint(canvas.cr(), dice);
    // Cairo calls don't throw; the context keeps its first error, so one check after painting
    // covers all the calls before it.
    const cairo_status_t status = cairo_status(canvas.cr());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("drawing " + recipe.path + " failed: " + cairo_status_to_string(status));
    }
    canvas.writePng(outRoot / recipe.path);
}

// The samples pass through a temporary file beside the target, such as SE_Button.mp3.wav. writeWav
// goes first also because it creates the folder the MP3 needs.
void makeSound(const SoundRecipe& recipe, const std::filesystem::path& outRoot) {
    const std::filesystem::path mp3 = outRoot / recipe.path;
    std::filesystem::path wav = mp3;
    wav += ".wav";
    assetgen::writeWav(wav, recipe.synthesize());
    // A failed encoding must not leave the temporary file in the output folder.
    try {
        assetgen::encodeMp3(wav, mp3, recipe.bitrate);
    } catch (...) {
        std::filesystem::remove(wav);
        throw;
    }
    std::filesystem::remove(wav);
}

// Runs the jobs on a few threads; answers the failures, each distinct one once.
std::vector<std::string> runJobs(const std::vector<std::function<void()>>& jobs) {
    // hardware_concurrency may answer 0 when it can't tell.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Never more threads than jobs: 16 cores and 3 jobs give 3 threads, 16 cores and 100 jobs give
    // 8, and no jobs give none.
    const unsigned threadCount = std::min<unsigned>({cores, 8u, static_cast<unsigned>(jobs.size())});
    std::atomic<std::size_t> next{0};
    std::mutex failuresMutex;
    std::vector<std::string> failures;
    auto worker = [&]() {
        // The atomic counter hands each index to exactly one worker, and a worker that finishes
        // early simply takes the next.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (const std::exception& error) {
                const std::lock_guard<std::mutex> lock(failuresMutex);
                failures.push_back(error.what());
            }
        }
        // Runs on the worker's own thread after its last job, and so before the join below.
        assetgen::releaseThreadFonts();
    };
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < threadCount; ++i) {
        threads.emplace_back(worker);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    // unique drops only neighbouring equals, hence the sort. A missing encoder fails all five
    // sounds with one message, which is then printed once.
    std::sort(failures.begin(), failures.end());
    failures.erase(std::unique(failures.begin(), failures.end()), failures.end());
    return failures;
}

}  // namespace

// Exit codes: 0 for success or help, 1 when something could not be made or the lists disagree, 2
// for wrong usage.
int main(int argc, char** argv) {
    std::filesystem::path outRoot;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An --out without a folder after it falls through to the unknown argument branch. Given
        // twice, the last one counts.
        if (argument == "--out" && i + 1 < argc) {
            outRoot = argv[++i];
        } else if (argument == "--help" || argument == "-h") {
            printUsage();
            return 0;
        } else {
            std::fprintf(stderr, "assetgen: unknown argument \"%s\"\n", argument.c_str());
            printUsage();
            return 2;
        }
    }
    if (outRoot.empty()) {
        printUsage();
        return 2;
    }

    try {
        assetgen::registerGameFont();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "assetgen: %s\n", error.what());
        assetgen::releaseAllFonts();
        return 1;
    }

    // The jobs keep references to the elements of these lists, so the lists must stay alive and
    // unchanged until runJobs returns.
    const assetgen::PictureRecipes pictures = assetgen::allPictureRecipes();
    const std::vector<SoundRecipe> sounds = assetgen::allSoundRecipes();
    // A mismatch doesn't stop the run: everything is still made, and the problems are printed with
    // the failures at the end.
    std::vector<std::string> problems = checkCoverage(pictures, sounds);

    // Sounds first: the music takes the longest, so it starts while the pictures are drawn.
    std::vector<std::function<void()>> jobs;
    for (const SoundRecipe& recipe : sounds) {
        jobs.emplace_back([&recipe, &outRoot]() { makeSound(recipe, outRoot); });
    }
    for (const PictureRecipe& recipe : pictures) {
        jobs.emplace_back([&recipe, &outRoot]() { makePicture(recipe, outRoot); });
    }
    // Kept out of checkCoverage, which would report them as pictures the game does not use.
    const assetgen::PictureRecipes icons = assetgen::webIconRecipes();
    for (const PictureRecipe& recipe : icons) {
        jobs.emplace_back([&recipe, &outRoot]() { makePicture(recipe, outRoot); });
    }
    const std::vector<std::string> failures = runJobs(jobs);
    problems.insert(problems.end(), failures.begin(), failures.end());
    // Comes after runJobs, which has joined all its workers, so no job can still be using a font.
    assetgen::releaseAllFonts();

    for (const std::string& problem : problems) {
        std::fprintf(stderr, "assetgen: %s\n", problem.c_str());
    }
    if (!problems.empty()) {
        return 1;
    }
    std::printf("assetgen: %zu pictures, %zu sounds and %zu web icons in %s\n",
                pictures.size(), sounds.size(), icons.size(), outRoot.c_str());
    return 0;
}
