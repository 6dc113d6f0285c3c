#include "sim/tank_simulation.h"

#include <algorithm>
#include <random>

#include "bait/bait.h"
#include "common/coins.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/memory_store.h"
#include "engine/random.h"
#include "engine/recording_ads.h"
#include "engine/recording_audio.h"
#include "game/tank_rules.h"
#include "model/water_flea.h"
#include "model/wf_manager.h"
#include "save/save_data.h"
#include "shop/item_list.h"
#include "sim/sim_platform.h"
#include "ui/popup_monthly_event.h"
#include "ui/tutorial.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
constexpr std::int64_t kDaySeconds = 86400;

engine::Store& store() {
    return engine::Engine::get().store();
}

bool wants(const PlayerProfile& profile, const WF_Manager& manager, const WaterFlea& flea) {
    switch (profile.catching) {
    case PlayerProfile::Catching::Everything: {
        if (profile.keepOrdinary == 0 || flea.getMyId() != WF_KIND_NORMAL) return true;
        const auto ordinary = std::count_if(manager.getWFs().begin(), manager.getWFs().end(),
                                            [](const WaterFlea& f) { return f.getMyId() == WF_KIND_NORMAL; });
        return ordinary > profile.keepOrdinary;
    }
    case PlayerProfile::Catching::NewKinds: return SaveData::readCatchCount(flea.getMyId()) == 0;
    case PlayerProfile::Catching::Nothing: return false;
    }
    return false;
}

std::unique_ptr<Bait> makeBait(int kind, WF_Manager* manager) {
    switch (kind) {
    case 0: return std::make_unique<BaitNormal>(manager);
    case 1: return std::make_unique<BaitGood>(manager);
    case 2: return std::make_unique<BaitRare>(manager);
    case 3: return std::make_unique<BaitSuperRare>(manager);
    default: return std::make_unique<BaitUltraRare>(manager);
    }
}
constexpr int kBaitKinds = 5;

// The next upgrade the buying habit wants, or nothing.
std::unique_ptr<Item> wantedItem(PlayerProfile::Buying buying) {
    std::vector<std::unique_ptr<Item>> upgrades;
    const auto addUpgrades = [&upgrades](ITEM_ID family) {
        const int placed = store().getInt(SaveData::getItemKey(family), 0);
        for (int index = placed + 1; index < Item::kItemsPerFamily; ++index) {
            upgrades.push_back(ItemList::getItem(family, index));
        }
    };
    switch (buying) {
    case PlayerProfile::Buying::Nothing: return nullptr;
    case PlayerProfile::Buying::RareFirst:
        addUpgrades(ITEM_TANK);
        addUpgrades(ITEM_OBJECT);
        break;
    case PlayerProfile::Buying::WeedFirst:
        if (store().getInt(SaveData::getItemKey(ITEM_GRASS), 0) < Item::kItemsPerFamily - 1) {
            return ItemList::getItem(ITEM_GRASS, Item::kItemsPerFamily - 1);
        }
        [[fallthrough]];
    case PlayerProfile::Buying::Cheapest:
        for (const ITEM_ID family : {ITEM_TANK, ITEM_OBJECT, ITEM_PUMP, ITEM_GRASS}) addUpgrades(family);
        break;
    }
    const auto cheapest = std::min_element(upgrades.begin(), upgrades.end(),
                                           [](const auto& a, const auto& b) { return a->getCost() < b->getCost(); });
    return cheapest == upgrades.end() ? nullptr : std::move(*cheapest);
}

}  // namespace

TankSimulation::TankSimulation(SimSetup setup) : setup_(std::move(setup)) {
    auto clock = std::make_unique<engine::SettableClock>(setup_.start);
    clock_ = clock.get();
    engine::EngineServices services;
    services.platform = std::make_unique<SimPlatform>();
    services.store = std::make_unique<engine::MemoryStore>();
    services.audio = std::make_unique<engine::RecordingAudio>();
    services.ads = std::make_unique<engine::RecordingAds>();
    services.clock = std::move(clock);
    services.random = std::make_unique<engine::SeededRandomSource>(setup_.seed);
    engine_ = std::make_unique<engine::Engine>(std::move(services));
}

TankSimulation::~TankSimulation() {
    // The tank's objects go before the engine they were made with.
    rules_.reset();
}

std::vector<TankSimulation::Visit> TankSimulation::plan() const {
    const PlayerProfile& profile = setup_.profile;
    std::vector<int> times = profile.visitTimes;
    if (times.empty() && profile.everyMinutes > 0) {
        for (int minute = 0; minute < 24 * 60; minute += profile.everyMinutes) times.push_back(minute);
    }
    // The spread has a generator of its own, so that the habit never shifts the game's draws.
    std::mt19937 spread(setup_.seed ^ 0x5eedu);
    const int most = profile.spreadMinutes;
    std::vector<Visit> visits;
    const std::int64_t end = setup_.start + std::int64_t{setup_.days} * kDaySeconds;
    for (int day = 0; day < setup_.days; ++day) {
        for (const int minute : times) {
            const int shift = most > 0 ? std::uniform_int_distribution<int>(-most, most)(spread) : 0;
            std::int64_t start = setup_.start + day * kDaySeconds + std::int64_t{minute + shift} * 60;
            start = std::max(start, setup_.start);
            // Visits never overlap: one starts a second after the last has ended at the earliest.
            if (!visits.empty()) start = std::max(start, visits.back().start + visits.back().seconds + 1);
            if (start >= end) continue;
            visits.push_back({start, profile.visitSeconds});
        }
    }
    return visits;
}

SimResult TankSimulation::run() {
    SimResult result;
    result.firstSeenDay.fill(-1);
    if (setup_.prepareStore) setup_.prepareStore(store());

    const bool restarts = setup_.profile.returns == PlayerProfile::Return::Restart;
    const std::vector<Visit> visits = plan();
    for (std::size_t i = 0; i < visits.size(); ++i) {
        const Visit& visit = visits[i];
        closeDaysBefore(visit.start, result);
        if (visit.start > clock_->now()) clock_->set(visit.start);
        const bool startOfApp = restarts || !rules_;
        if (startOfApp) {
            openGame(true);
        } else {
            rules_->markReturned();
        }
        // The first frame after a return from the background has no time in it.
        play(visit.seconds, !startOfApp);
        leave();
        ++visitsToday_;
        ++result.visits;
    }
    closeDaysBefore(setup_.start + std::int64_t{setup_.days} * kDaySeconds, result);

    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
        const std::int64_t seen = SaveData::readTime(SaveData::getRegisterDayKey(kind));
        if (!store().getBool(SaveData::getRegisterKey(kind), false) || seen == 0) continue;
        result.firstSeenDay[static_cast<std::size_t>(kind)] = static_cast<int>((seen - setup_.start) / kDaySeconds);
    }
    result.earned = earned_;
    result.simulatedSeconds = std::int64_t{setup_.days} * kDaySeconds;
    result.spawnedKinds = spawned_;
    result.finalStore = store().entries();
    return result;
}

void TankSimulation::openGame(bool startOfApp) {
    rules_.reset();
    escapes_.clear();
    syringeBroken_ = false;
    // The title asks the tank view to show the month's event again.
    if (startOfApp && setup_.throughTitle) store().setInt(SaveKey::kEventMonth, -1);

    // The tank view's order: the tank and the time away, the items, the coins.
    rules_ = std::make_unique<TankRules>(nullptr);
    rules_->restoreTank();
    rules_->placeItems();
    rules_->applyItems();
    rules_->refreshCoins();
    if (store().getInt(SaveKey::kFirstTime, 0) == 0) {
        rules_->giveTutorialStart();
        // The simulated player reads the three pages at once.
        Popup_Tutorial3::finishTutorial();
    }
    if (store().getInt(SaveKey::kEventMonth, 0) == -1) Popup_MonthlyEvent::storeCurrentMonth();
}

void TankSimulation::play(int seconds, bool firstFrameStill) {
    const std::int64_t frames = std::int64_t{seconds} * kFramesPerSecond;
    const std::int64_t lookFrames = std::int64_t{std::max(setup_.profile.lookSeconds, 1)} * kFramesPerSecond;
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        const float dt = frame == 0 && firstFrameStill ? 0.0f : kFrameSeconds;
        const int before = rules_->manager().getWFCount();
        const TankRules::Step step = rules_->advance(dt);
        if (step.spawned && rules_->manager().getWFCount() > before) {
            ++spawned_[static_cast<std::size_t>(rules_->manager().getWFs().back().getMyId())];
        }
        if (!escapes_.empty()) followEscapes(dt);
        // After the first frame, which catches up a return from the background.
        if (frame == 0 && setup_.profile.baitTime == PlayerProfile::BaitTime::Arrival) useBait();
        if (frame % lookFrames == 0) look();
        ++frames_;
        if (frames_ % kFramesPerSecond == 0) clock_->advance(1);
    }
}

bool TankSimulation::holds(const Escape& escape) const {
    if (!rules_->manager().hasWF(escape.flea)) return false;
    const WaterFlea& flea = *escape.flea;
    return flea.getMyId() == escape.kind && flea.getRotTime() == escape.rotTime && flea.getMyPosition() == escape.cell;
}

void TankSimulation::look() {
    if (setup_.profile.catching == PlayerProfile::Catching::Nothing) return;
    WF_Manager& manager = rules_->manager();
    for (bool tapped = true; tapped;) {
        tapped = false;
        for (int index = 0; index < manager.getWFCount() && !tapped; ++index) {
            WaterFlea& flea = *manager.getMadeWFs(index);
            const auto escape = std::find_if(escapes_.begin(), escapes_.end(),
                                             [&flea](const Escape& e) { return e.flea == &flea; });
            const bool escaping = escape != escapes_.end();
            // An escaping water flea is tapped only while it wanders; with the syringe broken the
            // player waits rather than let another one escape.
            const bool reachable = escaping ? flea.getDeadFlag() : !syringeBroken_ && wants(setup_.profile, manager, flea);
            if (!reachable) continue;
            const std::int32_t coinsBefore = rules_->coins();
            switch (TankRules::judgeCatch(flea, syringeBroken_)) {
            case TankRules::CatchOutcome::Ignored: break;
            case TankRules::CatchOutcome::PickedUp:
                rules_->payForCatch(flea);
                syringeBroken_ = false;
                escapes_.erase(escape);
                manager.deleteWF(index);
                tapped = true;
                break;
            case TankRules::CatchOutcome::Escapes:
                flea.changeSpriteToCapture();
                escapes_.push_back({&flea, flea.getMyId(), flea.getRotTime(), flea.getMyPosition()});
                break;
            case TankRules::CatchOutcome::Caught:
                rules_->payForCatch(flea);
                manager.deleteWF(index);
                tapped = true;
                break;
            }
            earned_ += rules_->coins() - coinsBefore;
        }
    }
}

void TankSimulation::followEscapes(double dt) {
    for (auto escape = escapes_.begin(); escape != escapes_.end();) {
        // A water flea that rotted meanwhile took its animation with it.
        if (!holds(*escape)) {
            escape = escapes_.erase(escape);
            continue;
        }
        escape->elapsed += dt;
        WaterFlea& flea = *escape->flea;
        if (escape->stage == 0 && escape->elapsed >= EscapeTimeline::brokenAfter()) {
            flea.setDeadFlag();
            syringeBroken_ = true;
            escape->stage = 1;
        }
        if (escape->stage == 1 && escape->elapsed >= EscapeTimeline::wanderEndsAfter()) {
            flea.endWander();
            escape->stage = 2;
        }
        if (escape->stage == 2 && escape->elapsed >= EscapeTimeline::mendedAfter()) {
            syringeBroken_ = false;
            escape->stage = 3;
        }
        if (escape->stage == 3 && escape->elapsed >= EscapeTimeline::deadAfter()) {
            syringeBroken_ = false;
            rules_->countDeath(escape->flea);
            escape = escapes_.erase(escape);
            continue;
        }
        ++escape;
    }
}

void TankSimulation::leave() {
    shop();
    if (setup_.profile.baitTime == PlayerProfile::BaitTime::Leaving) useBait();
    rules_->save();
    if (setup_.profile.returns == PlayerProfile::Return::Restart) {
        rules_.reset();
        escapes_.clear();
    }
}

void TankSimulation::shop() {
    std::unique_ptr<Item> item = wantedItem(setup_.profile.buying);
    if (!item || store().getInt(SaveKey::kPossessCoin, 0) < item->getCost()) return;
    // To the shop: the tank view is left, and saved.
    rules_->save();
    for (; item && store().getInt(SaveKey::kPossessCoin, 0) >= item->getCost();
         item = wantedItem(setup_.profile.buying)) {
        const int cost = item->getCost();
        item->savePurchased();
        // The shop takes the cost from the coins it shows.
        store().setInt(SaveKey::kPossessCoin, Coins::add(Coins::shown(store().getInt(SaveKey::kPossessCoin, 0)), -cost));
    }
    // Back to the tank view, made anew.
    openGame(false);
}

void TankSimulation::useBait() {
    if (setup_.profile.bait == PlayerProfile::BaitUse::Never || TankRules::baitMinutesLeft() > 0) return;
    if (setup_.profile.baitOnlyFurnished && wantedItem(PlayerProfile::Buying::Cheapest)) return;
    const int coins = store().getInt(SaveKey::kPossessCoin, 0);
    std::unique_ptr<Bait> chosen;
    for (int kind = 0; kind < kBaitKinds; ++kind) {
        std::unique_ptr<Bait> bait = makeBait(kind, &rules_->manager());
        if (bait->getPrice() > coins) break;
        chosen = std::move(bait);
        if (setup_.profile.bait == PlayerProfile::BaitUse::Cheapest) break;
    }
    if (!chosen) return;
    chosen->applyEffect();
    // What the tank view does when the bait reports itself applied.
    rules_->onBaitApplied();
}

void TankSimulation::closeDaysBefore(std::int64_t time, SimResult& result) {
    while (closedDays_ < setup_.days && setup_.start + std::int64_t{closedDays_ + 1} * kDaySeconds <= time) {
        DayRecord day;
        day.day = closedDays_;
        day.coins = store().getInt(SaveKey::kPossessCoin, 0);
        day.earned = earned_ - earnedAtLastClose_;
        day.visits = visitsToday_;
        for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
            const auto k = static_cast<std::size_t>(kind);
            const int caught = SaveData::readCatchCount(kind);
            day.caught[k] = caught - caughtAtLastClose_[k];
            caughtAtLastClose_[k] = caught;
            if (store().getBool(SaveData::getRegisterKey(kind), false)) ++day.kindsFound;
        }
        earnedAtLastClose_ = earned_;
        visitsToday_ = 0;
        result.days.push_back(day);
        ++closedDays_;
    }
}
