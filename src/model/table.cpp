/*
 * Adds the bonuses of items and bait to a per-thread table with one entry per kind. A combination
 * is walked rule by rule, and each rule raises the kinds whose entry in its row of the constant
 * table equals its target. The sums build up from call to call until init() restores the starting
 * values.
 */
#include "model/table.h"

#include "engine/log.h"
#include "model/saturating_add.h"

namespace {

// Only row 0 is filled, with the id alone as index. In rows 1 to 4 a rule with target 0 therefore
// matches every kind, and one with another target matches none.
std::array<std::int32_t, Table::kRowCount * Table::kColumnCount> makeManageTable() {
    std::array<std::int32_t, Table::kRowCount * Table::kColumnCount> rows{};
    for (const WF_KindRecord& kind : WF_Catalogue::getKinds()) {
        rows[static_cast<std::size_t>(kind.id)] = kind.group;
    }
    return rows;
}

}  // namespace

void TableDataCombination::addTableData(std::unique_ptr<TableData> rule) {
    if (rule) rules_.push_back(std::move(rule));
}

const std::array<std::int32_t, Table::kRowCount * Table::kColumnCount> Table::manageTable =
    makeManageTable();
thread_local std::array<std::int32_t, Table::kColumnCount> Table::table = Table::kStartingTable;

void Table::init() { table = kStartingTable; }

void Table::applyTableData(const TableData* rule) {
    if (rule == nullptr) return;
    const std::int32_t row = rule->getTableId();
    // A bad row skips this rule only; changeTable() goes on with the next.
    if (row < 0 || row >= kRowCount) {
        engine::Log::writef("出現率テーブルの番号が不正です: %d", row);
        return;
    }
    for (int kind = 0; kind < kColumnCount; ++kind) {
        // Row 2, kind 5 is entry 2 * 61 + 5 = 127.
        if (manageTable[static_cast<std::size_t>(row * kColumnCount + kind)] == rule->getTargetNumber()) {
            table[static_cast<std::size_t>(kind)] =
                saturatingAdd(table[static_cast<std::size_t>(kind)], rule->getFluctuation());
        }
    }
}

void Table::changeTable(const TableDataCombination* combination) {
    if (combination == nullptr) return;
    for (const std::unique_ptr<TableData>& rule : combination->getTableDataList()) applyTableData(rule.get());
}

void Table::setTable(int*) {}
