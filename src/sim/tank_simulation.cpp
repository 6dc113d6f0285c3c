#include "sim/tank_simulation.h"

#include <algorithm>
#include <limits>
#include <random>
#include <string>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/recording_ads.h"
#include "engine/recording_audio.h"
#include "model/water_flea.h"
#include "model/wf_manager.h"
#include "rules/bait.h"
#include "rules/first_start.h"
#include "rules/item_list.h"
#include "rules/month_event.h"
#include "rules/tank_rules.h"
#include "rules/wallet.h"
#include "save/save_data.h"
#include "sim/sim_platform.h"
#include "sim/sim_random_source.h"
#include "sim/sim_store.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
constexpr std::int64_t kDaySeconds = 86400;

engine::Store& store() {
    return engine::Engine::get().store();
}

// Frames with time in them until a timer that starts at 0 and adds a float sixtieth of a second
// each frame passes `limit` (goes beyond it when `beyond`, else reaches it): the tank view's
// timers add and compare exactly so.
std::int64_t framesToPass(float limit, bool beyond) {
    float timer = 0.0f;
    std::int64_t frames = 0;
    do {
        timer += kFrameSeconds;
        ++frames;
    } while (beyond ? !(timer > limit) : !(timer >= limit));
    return frames;
}

// The same for an escape's time, summed in double as its animation's steps are.
std::int64_t framesToReach(double seconds) {
    double elapsed = 0.0;
    std::int64_t frames = 0;
    while (elapsed < seconds) {
        elapsed += kFrameSeconds;
        ++frames;
    }
    return frames;
}

// The frames from the tap at which an escape takes each of its four steps.
const std::array<std::int64_t, 4>& escapeStepFrames() {
    static const std::array<std::int64_t, 4> frames = {
        framesToReach(EscapeTimeline::brokenAfter()), framesToReach(EscapeTimeline::wanderEndsAfter()),
        framesToReach(EscapeTimeline::mendedAfter()), framesToReach(EscapeTimeline::deadAfter())};
    return frames;
}

// Frames until the spawn timer fires at the interval the items leave.
std::int64_t spawnIntervalFrames() {
    static thread_local std::int32_t interval = -1;
    static thread_local std::int64_t frames = 0;
    const std::int32_t now = static_cast<std::int32_t>(TankRules::kSpawnSeconds) + WF_Manager::createPurchase;
    if (now != interval) {
        interval = now;
        frames = framesToPass(static_cast<float>(interval), true);
    }
    return frames;
}

std::int64_t minuteFrames() {
    static const std::int64_t frames = framesToPass(TankRules::kMinuteSeconds, false);
    return frames;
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

// Whether the player wants each kind, asked once per kind during one pass over the tank: what
// it depends on (the catch counts, the ordinary water fleas in the tank) changes only when a
// water flea is taken out, and each take starts a new pass.
class KindsWanted {
public:
    KindsWanted(const PlayerProfile& profile, const WF_Manager& manager) : profile_(profile), manager_(manager) {
        known_.fill(Unknown);
    }

    bool operator()(const WaterFlea& flea) {
        const int kind = flea.getMyId();
        if (!WF_Catalogue::isKind(kind)) return wants(profile_, manager_, flea);
        Answer& answer = known_[static_cast<std::size_t>(kind)];
        if (answer == Unknown) answer = wants(profile_, manager_, flea) ? Yes : No;
        return answer == Yes;
    }

private:
    enum Answer : unsigned char { Unknown, Yes, No };
    const PlayerProfile& profile_;
    const WF_Manager& manager_;
    std::array<Answer, WF_Catalogue::kKindCount> known_;
};

// The keys of the items a day's record counts, made once rather than printed every day.
struct ItemKeys {
    static constexpr std::array<ITEM_ID, 4> kFamilies = {ITEM_TANK, ITEM_OBJECT, ITEM_PUMP, ITEM_GRASS};
    std::array<std::string, kFamilies.size()> placed;
    std::array<std::array<std::string, Item::kItemsPerFamily>, kFamilies.size()> purchased;

    ItemKeys() {
        for (std::size_t f = 0; f < kFamilies.size(); ++f) {
            placed[f] = SaveData::getItemKey(kFamilies[f]);
            for (int index = 0; index < Item::kItemsPerFamily; ++index) {
                purchased[f][static_cast<std::size_t>(index)] = SaveData::getPurchaseKey(kFamilies[f], index);
            }
        }
    }

    static const ItemKeys& get() {
        static const ItemKeys keys;
        return keys;
    }
};

std::unique_ptr<Bait> makeBait(int kind, WF_Manager* manager) {
    switch (kind) {
    case 0: return std::make_unique<BaitNormal>(manager);
    case 1: return std::make_unique<BaitGood>(manager);
    case 2: return std::make_unique<BaitRare>(manager);
    case 3: return std::make_unique<BaitSuperRare>(manager);
    default: return std::make_unique<BaitUltraRare>(manager);
    }
}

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
    services.store = std::make_unique<SimStore>();
    services.audio = std::make_unique<engine::RecordingAudio>();
    services.ads = std::make_unique<engine::RecordingAds>();
    services.clock = std::move(clock);
    services.random = std::make_unique<SimRandomSource>(setup_.seed);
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
        if (startOfApp) openGame(true);
        play(visit.seconds, !startOfApp);
        leave();
        ++visitsToday_;
        ++result.visits;
    }
    closeDaysBefore(setup_.start + std::int64_t{setup_.days} * kDaySeconds, result);

    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
        const std::int64_t seen = SaveData::readTime(SaveData::getRegisterDayKey(kind));
        if (!store().getBool(SaveData::getRegisterKey(kind), false) || seen == 0) continue;
        // A kind the saved game had found before the first day counts as found on it.
        result.firstSeenDay[static_cast<std::size_t>(kind)] =
            static_cast<int>(std::max<std::int64_t>(seen - setup_.start, 0) / kDaySeconds);
    }
    result.earned = earned_;
    result.simulatedSeconds = std::int64_t{setup_.days} * kDaySeconds;
    result.spawnedKinds = spawned_;
    result.spawnChances = chances_;
    result.spawnDraws = draws_;
    result.coinLimitDay = coinLimitDay_;
    result.baitsUsed = baitsUsed_;
    result.spentOnBait = spentOnBait_;
    result.rules = ruleUse_;
    result.finalStore = store().entries();
    return result;
}

void TankSimulation::openGame(bool startOfApp) {
    rules_.reset();
    escapes_.clear();
    syringeBroken_ = false;
    spawnFrames_ = 0;
    minuteFrames_ = 0;
    changed_ = true;
    // The title asks the tank view to show the month's event again.
    if (startOfApp && setup_.throughTitle) MonthEvent::askForAnnouncement();

    // The tank view's order: the tank and the time away, the items, the coins.
    rules_ = std::make_unique<TankRules>(nullptr);
    rules_->restoreTank();
    rules_->placeItems();
    rules_->applyItems();
    if (FirstStart::isDue()) {
        rules_->giveTutorialStart();
        // The simulated player reads the three pages at once.
        FirstStart::finish();
        noteCoins();
    }
    if (MonthEvent::isDue()) MonthEvent::storeCurrentMonth();
}

void TankSimulation::play(int seconds, bool returning) {
    if (setup_.everyFrame) {
        playEveryFrame(seconds, returning);
    } else {
        playByJumps(seconds, returning);
    }
}

// The first frame after a return from the background has no time in it, and its step catches
// up the time away.
void TankSimulation::playEveryFrame(int seconds, bool returning) {
    if (returning) rules_->markReturned();
    const std::int64_t frames = std::int64_t{seconds} * kFramesPerSecond;
    const std::int64_t lookFrames = std::int64_t{std::max(setup_.profile.lookSeconds, 1)} * kFramesPerSecond;
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        const float dt = frame == 0 && returning ? 0.0f : kFrameSeconds;
        const int before = rules_->manager().getWFCount();
        const std::int32_t interval = static_cast<std::int32_t>(TankRules::kSpawnSeconds) + WF_Manager::createPurchase;
        if (rules_->spawnTimer() + dt > static_cast<float>(interval)) noteSpawnChances();
        const TankRules::Step step = rules_->advance(dt);
        if (step.spawned) countSpawn(before);
        if (!escapes_.empty()) followEscapes(dt > 0.0f ? 1 : 0);
        // After the first frame, which catches up a return from the background.
        if (frame == 0 && setup_.profile.baitTime == PlayerProfile::BaitTime::Arrival) useBait();
        if (frame % lookFrames == 0) look();
        ++frames_;
        if (frames_ % kFramesPerSecond == 0) clock_->advance(1);
    }
}

// The same frames, but only those where something happens are played: each is done in the order
// of a frame step (spawn, minute tick, catch-up; the escapes; a bait on arrival; a look), with the
// clock at that frame's second.
void TankSimulation::playByJumps(int seconds, bool returning) {
    const std::int64_t frames = std::int64_t{seconds} * kFramesPerSecond;
    const std::int64_t lookFrames = std::int64_t{std::max(setup_.profile.lookSeconds, 1)} * kFramesPerSecond;
    const std::int64_t visitStart = clock_->now();
    changed_ = true;
    std::int64_t last = -1;
    for (std::int64_t frame = 0; frame < frames;) {
        const std::int64_t moving = frame - last - (frame == 0 && returning ? 1 : 0);
        spawnFrames_ += moving;
        minuteFrames_ += moving;
        clock_->set(visitStart + frame / kFramesPerSecond);

        if (spawnFrames_ >= spawnIntervalFrames()) {
            const int before = rules_->manager().getWFCount();
            noteSpawnChances();
            rules_->manager().createWF();
            spawnFrames_ = 0;
            countSpawn(before);
            changed_ = true;
        }
        if (minuteFrames_ >= minuteFrames()) {
            TankRules::Step step;
            rules_->minuteTick(step);
            minuteFrames_ = 0;
            changed_ = true;
        }
        if (frame == 0 && returning) rules_->catchUpTimeAway();
        if (!escapes_.empty() && followEscapes(moving)) changed_ = true;
        if (frame == 0 && setup_.profile.baitTime == PlayerProfile::BaitTime::Arrival) useBait();
        if (frame % lookFrames == 0 && changed_) {
            look();
            changed_ = false;
        }
        last = frame;

        // The next frame where something can happen.
        std::int64_t next = frames;
        next = std::min(next, frame + spawnIntervalFrames() - spawnFrames_);
        next = std::min(next, frame + minuteFrames() - minuteFrames_);
        if (!escapes_.empty()) next = std::min(next, frame + framesToNextEscapeStep());
        if (changed_) next = std::min(next, (frame / lookFrames + 1) * lookFrames);
        frame = std::max(next, frame + 1);
    }
    // What is left of the visit moves the timers on.
    const std::int64_t rest = frames - 1 - last;
    spawnFrames_ += rest;
    minuteFrames_ += rest;
    if (!escapes_.empty()) followEscapes(rest);
    frames_ += frames;
    clock_->set(visitStart + seconds);
}

void TankSimulation::noteSpawnChances() {
    std::int64_t total = 0;
    for (const std::int32_t weight : WF_Manager::wfProbability) total += std::max(weight, 0);
    if (total <= 0) return;
    ++draws_;
    for (std::size_t kind = 0; kind < chances_.size(); ++kind) {
        chances_[kind] += static_cast<double>(std::max(WF_Manager::wfProbability[kind], 0)) / static_cast<double>(total);
    }
}

void TankSimulation::countSpawn(int countBefore) {
    if (rules_->manager().getWFCount() > countBefore) {
        ++spawned_[static_cast<std::size_t>(rules_->manager().getWFs().back().getMyId())];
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
    // Only a catch changes the coins during a look; each is counted as it is paid.
    std::int32_t coins = rules_->coins();
    const auto payFor = [this, &coins](const WaterFlea& flea) {
        rules_->payForCatch(flea);
        const std::int32_t paid = rules_->coins();
        earned_ += paid - coins;
        coins = paid;
    };
    // Taps the water flea at this place of the tank if the player wants it; true when that took
    // it out of the tank.
    const auto tap = [&](const WaterFlea& seen, int index, KindsWanted& wanted) {
        const auto escape = std::find_if(escapes_.begin(), escapes_.end(),
                                         [&seen](const Escape& e) { return e.flea == &seen; });
        const bool escaping = escape != escapes_.end();
        // An escaping water flea is tapped only while it wanders; with the syringe broken the
        // player waits rather than let another one escape.
        const bool reachable = escaping ? seen.getDeadFlag() : !syringeBroken_ && wanted(seen);
        if (!reachable) return false;
        const TankRules::CatchOutcome outcome = TankRules::judgeCatch(seen, syringeBroken_);
        if (outcome == TankRules::CatchOutcome::Ignored) return false;
        WaterFlea& flea = *manager.getMadeWFs(index);
        switch (outcome) {
        case TankRules::CatchOutcome::Ignored: return false;
        case TankRules::CatchOutcome::PickedUp:
            payFor(flea);
            syringeBroken_ = false;
            escapes_.erase(escape);
            manager.deleteWF(index);
            return true;
        case TankRules::CatchOutcome::Escapes:
            flea.changeSpriteToCapture();
            escapes_.push_back({&flea, flea.getMyId(), flea.getRotTime(), flea.getMyPosition()});
            return false;
        case TankRules::CatchOutcome::Caught:
            payFor(flea);
            manager.deleteWF(index);
            return true;
        }
        return false;
    };
    // After each take the player looks over the tank again from the first water flea.
    for (bool tapped = true; tapped;) {
        tapped = false;
        KindsWanted wanted(setup_.profile, manager);
        int index = 0;
        for (const WaterFlea& seen : manager.getWFs()) {
            if (tap(seen, index++, wanted)) {
                tapped = true;
                break;
            }
        }
    }
    noteCoins();
}

bool TankSimulation::followEscapes(std::int64_t frames) {
    const std::array<std::int64_t, 4>& steps = escapeStepFrames();
    bool changed = false;
    for (auto escape = escapes_.begin(); escape != escapes_.end();) {
        // A water flea that rotted meanwhile took its animation with it.
        if (!holds(*escape)) {
            escape = escapes_.erase(escape);
            continue;
        }
        escape->frames += frames;
        WaterFlea& flea = *escape->flea;
        const int stageBefore = escape->stage;
        if (escape->stage == 0 && escape->frames >= steps[0]) {
            flea.setDeadFlag();
            syringeBroken_ = true;
            escape->stage = 1;
        }
        if (escape->stage == 1 && escape->frames >= steps[1]) {
            flea.endWander();
            escape->stage = 2;
        }
        if (escape->stage == 2 && escape->frames >= steps[2]) {
            syringeBroken_ = false;
            escape->stage = 3;
        }
        if (escape->stage == 3 && escape->frames >= steps[3]) {
            syringeBroken_ = false;
            rules_->countDeath(escape->flea);
            escape = escapes_.erase(escape);
            changed = true;
            continue;
        }
        changed = changed || escape->stage != stageBefore;
        ++escape;
    }
    return changed;
}

std::int64_t TankSimulation::framesToNextEscapeStep() const {
    const std::array<std::int64_t, 4>& steps = escapeStepFrames();
    std::int64_t soonest = std::numeric_limits<std::int64_t>::max();
    for (const Escape& escape : escapes_) {
        if (escape.stage < 4) soonest = std::min(soonest, steps[static_cast<std::size_t>(escape.stage)] - escape.frames);
    }
    return std::max<std::int64_t>(soonest, 1);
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
    if (!item || !Wallet(store()).canPay(item->getCost())) return;
    // To the shop: the tank view is left, and saved.
    rules_->save();
    for (; item && Wallet(store()).canPay(item->getCost());
         item = wantedItem(setup_.profile.buying)) {
        const int cost = item->getCost();
        item->savePurchased();
        spentOnItems_ += cost;
        ++ruleUse_.itemsBought;
        // The shop takes the cost from the coins it shows.
        Wallet(store()).earn(-cost);
    }
    // Back to the tank view, made anew.
    openGame(false);
}

void TankSimulation::useBait() {
    if (setup_.profile.bait == PlayerProfile::BaitUse::Never || TankRules::baitMinutesLeft() > 0) return;
    if (setup_.profile.baitOnlyFurnished && wantedItem(PlayerProfile::Buying::Cheapest)) return;
    ruleUse_.baitWanted = true;
    const int coins = Wallet(store()).stored();
    std::unique_ptr<Bait> chosen;
    std::size_t chosenKind = 0;
    for (int kind = 0; kind < kSimBaitKinds; ++kind) {
        if (setup_.baitLeftOut[static_cast<std::size_t>(kind)]) continue;
        std::unique_ptr<Bait> bait = makeBait(kind, &rules_->manager());
        if (bait->getPrice() > coins) break;
        chosen = std::move(bait);
        chosenKind = static_cast<std::size_t>(kind);
        if (setup_.profile.bait == PlayerProfile::BaitUse::Cheapest) break;
    }
    if (!chosen) return;
    ruleUse_.baitAffordable = true;
    const std::int64_t from = clock_->now();
    chosen->applyEffect();
    const std::int32_t paid = coins - Wallet(store()).stored();
    if (paid > 0) {
        ++baitsUsed_[chosenKind];
        spentOnBait_[chosenKind] += paid;
        ++ruleUse_.baitsUsed;
        baitSpans_.emplace_back(from, SaveData::readTime(SaveKey::kBaitEndTime));
    }
    // What the tank view does when the bait reports itself applied.
    rules_->onBaitApplied();
}

void TankSimulation::noteCoins() {
    if (coinLimitDay_ < 0 && Wallet(store()).stored() >= Wallet::kMaxCoin) {
        coinLimitDay_ = static_cast<int>((clock_->now() - setup_.start) / kDaySeconds);
    }
}

void TankSimulation::closeDaysBefore(std::int64_t time, SimResult& result) {
    while (closedDays_ < setup_.days && setup_.start + std::int64_t{closedDays_ + 1} * kDaySeconds <= time) {
        DayRecord day;
        day.day = closedDays_;
        day.coins = Wallet(store()).stored();
        day.earned = earned_ - earnedAtLastClose_;
        day.visits = visitsToday_;
        for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
            const auto k = static_cast<std::size_t>(kind);
            const int caught = SaveData::readCatchCount(kind);
            day.caught[k] = caught - caughtAtLastClose_[k];
            caughtAtLastClose_[k] = caught;
            if (store().getBool(SaveData::getRegisterKey(kind), false)) ++day.kindsFound;
        }
        std::int64_t spentOnBait = 0;
        for (const std::int64_t spent : spentOnBait_) spentOnBait += spent;
        day.spentOnItems = spentOnItems_ - spentOnItemsAtLastClose_;
        day.spentOnBait = spentOnBait - spentOnBaitAtLastClose_;
        spentOnItemsAtLastClose_ = spentOnItems_;
        spentOnBaitAtLastClose_ = spentOnBait;
        const ItemKeys& items = ItemKeys::get();
        for (std::size_t family = 0; family < ItemKeys::kFamilies.size(); ++family) {
            for (std::size_t index = 1; index < Item::kItemsPerFamily; ++index) {
                if (store().getBool(items.purchased[family][index], false)) ++day.itemsOwned;
            }
            if (store().getInt(items.placed[family], 0) > 0) ++day.itemsPlaced;
        }
        const std::int64_t dayStart = setup_.start + std::int64_t{closedDays_} * kDaySeconds;
        for (const auto& [from, to] : baitSpans_) {
            day.baitSeconds += std::max<std::int64_t>(0, std::min(to, dayStart + kDaySeconds) - std::max(from, dayStart));
        }
        // Spans that ended before the next day are done with.
        std::erase_if(baitSpans_, [dayStart](const auto& span) { return span.second <= dayStart + kDaySeconds; });
        if (coinLimitDay_ < 0 && day.coins >= Wallet::kMaxCoin) coinLimitDay_ = closedDays_;
        earnedAtLastClose_ = earned_;
        visitsToday_ = 0;
        result.days.push_back(day);
        ++closedDays_;
    }
}
