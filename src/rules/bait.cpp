/*
 * Pays for a bait, builds its bonus rules and puts them in force. Each of the five baits runs the
 * same three steps in applyEffect(): payAndReset(), generateDataList() and takeEffect(). The order
 * matters, because the first empties the rule list that the second fills and the third hands to
 * the bonus table. A bait's rules are a fixed part for every month plus the row of its ByMonth
 * table for the stored month. What must outlast the bait object, the end time and the icon path,
 * goes to the save data.
 */
#include "rules/bait.h"

#include <memory>

#include "common/game_events.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "model/wf_manager.h"
#include "rules/month_event.h"
#include "rules/wallet.h"
#include "save/save_data.h"
#include "texts/texts.h"

namespace {

engine::Store& store() {
    return engine::Engine::get().store();
}

using Bonuses = std::vector<Bait::Bonus>;

// Seasonal bonuses for January to June; May has four seasonal groups, the other months three.
const Bonuses kNormalByMonth[6] = {{{4, 100}}, {{7, 100}}, {{10, 100}}, {{13, 100}}, {{16, 100}}, {{20, 100}}};
const Bonuses kGoodByMonth[6] = {{{4, 300}}, {{7, 300}}, {{10, 300}}, {{13, 300}}, {{16, 300}}, {{20, 300}}};
// The rarest group of a month (6, 9, 12, 15, 19 and 22) gets no bonus here; it first appears in
// the super rare table.
const Bonuses kRareByMonth[6] = {
    {{4, 2000}, {5, 150}},   {{7, 2000}, {8, 150}},   {{10, 2000}, {11, 150}},
    {{13, 2000}, {14, 150}}, {{16, 2000}, {17, 150}, {18, 50}}, {{20, 2000}, {21, 150}},
};
const Bonuses kSuperRareByMonth[6] = {
    {{4, 2000}, {5, 500}, {6, 1}},
    {{7, 2000}, {8, 500}, {9, 1}},
    {{10, 2000}, {11, 500}, {12, 1}},
    {{13, 2000}, {14, 500}, {15, 1}},
    {{16, 2000}, {17, 500}, {18, 400}, {19, 1}},
    {{20, 2000}, {21, 500}, {22, 1}},
};
// Against the super rare table the first group drops from 2000 to 1150 while the last rises from 1
// to 25, which shifts the balance towards the rare end.
const Bonuses kUltraRareByMonth[6] = {
    {{4, 1150}, {5, 550}, {6, 25}},
    {{7, 1150}, {8, 550}, {9, 25}},
    {{10, 1150}, {11, 550}, {12, 25}},
    {{13, 1150}, {14, 550}, {15, 25}},
    {{16, 1150}, {17, 550}, {18, 450}, {19, 25}},
    {{20, 1150}, {21, 550}, {22, 25}},
};

}  // namespace

std::string Bait::storedIconPath() {
    const std::string stored = store().getText(SaveKey::kBaitIconPath, SaveKey::kDefaultBaitIconPath);
    for (const char* path : kPicturePaths) {
        if (stored == path) return stored;
    }
    // The line names the key, not the text found under it.
    engine::Log::writef("保存された画像パスを使わない: %s", SaveKey::kBaitIconPath);
    return SaveKey::kDefaultBaitIconPath;
}

const char* Bait::getDetail() const { return Texts::get(detail_); }

int Bait::storedMonth() {
    return MonthEvent::storedMonth();
}

bool Bait::payAndReset() {
    // Paying comes first, so a refused payment leaves the weights and the rule list as they were.
    if (!Wallet().spendIfEnough(price_)) return false;
    WF_Manager::resetProbability();
    // The rule list holds this use's rules only, even if the bait were used again.
    clearTableData();
    return true;
}

void Bait::takeEffect() {
    Table::changeTable(this);
    SaveData::setBaitEndTime(kind_, effectiveTime_);
    // The tank view takes up the new weights and shows the icon before the send returns.
    GameEvent::sendApplyBait(spritePath_);
    // Written after the send, so during it the store still holds the earlier path; a listener has
    // to use the path it is sent.
    store().setText(SaveKey::kBaitIconPath, spritePath_);
}

void Bait::appendRules(const std::vector<Bonus>& everyMonth, const std::vector<Bonus> (&byMonth)[6]) {
    for (const Bonus& bonus : everyMonth) {
        addTableData(std::make_unique<TableData>(0, bonus.group, bonus.fluctuation));
    }
    const int month = storedMonth();
    // Months are counted from 0, so July (6) to December (11) end here with just the rules for
    // every month.
    if (month < 0 || month >= 6) return;
    for (const Bonus& bonus : byMonth[month]) {
        addTableData(std::make_unique<TableData>(0, bonus.group, bonus.fluctuation));
    }
}

BaitNormal::BaitNormal(WF_Manager* manager) : Bait(10, kOneHour, DETAIL, manager, kPicturePaths[0]) {}

void BaitNormal::applyEffect() {
    if (!payAndReset()) return;
    generateDataList();
    takeEffect();
}

void BaitNormal::generateDataList() {
    appendRules({{1, 100}}, kNormalByMonth);
}

BaitGood::BaitGood(WF_Manager* manager) : Bait(100, kOneHour, DETAIL, manager, kPicturePaths[1]) {}

void BaitGood::applyEffect() {
    if (!payAndReset()) return;
    generateDataList();
    takeEffect();
}

void BaitGood::generateDataList() {
    appendRules({{1, 300}}, kGoodByMonth);
}

BaitRare::BaitRare(WF_Manager* manager) : Bait(500, kTwoHours, DETAIL, manager, kPicturePaths[2]) {}

void BaitRare::applyEffect() {
    if (!payAndReset()) return;
    generateDataList();
    takeEffect();
}

void BaitRare::generateDataList() {
    appendRules({{1, 2000}, {2, 150}}, kRareByMonth);
}

BaitSuperRare::BaitSuperRare(WF_Manager* manager) : Bait(1000, kOneHour, DETAIL, manager, kPicturePaths[3]) {}

void BaitSuperRare::applyEffect() {
    if (!payAndReset()) return;
    generateDataList();
    takeEffect();
}

void BaitSuperRare::generateDataList() {
    appendRules({{1, 2000}, {2, 500}, {3, 1}}, kSuperRareByMonth);
}

BaitUltraRare::BaitUltraRare(WF_Manager* manager) : Bait(1500, kTwoHours, DETAIL, manager, kPicturePaths[4]) {}

void BaitUltraRare::applyEffect() {
    if (!payAndReset()) return;
    generateDataList();
    takeEffect();
}

void BaitUltraRare::generateDataList() {
    // In May (month 4) this gives seven rules: groups 1 to 3, then 16 to 19.
    appendRules({{1, 1150}, {2, 550}, {3, 25}}, kUltraRareByMonth);
}
