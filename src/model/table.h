#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>

#include "model/wf_catalogue.h"

// One bonus rule: every kind whose entry in the given row of Table::manageTable equals the
// target number gets the fluctuation added to its bonus.
class TableData {
public:
    TableData(std::int32_t tableId, std::int32_t targetNumber, std::int32_t fluctuation)
        : tableId_(tableId), targetNumber_(targetNumber), fluctuation_(fluctuation) {}

    std::int32_t getTableId() const { return tableId_; }
    std::int32_t getTargetNumber() const { return targetNumber_; }
    std::int32_t getFluctuation() const { return fluctuation_; }

private:
    std::int32_t tableId_;
    std::int32_t targetNumber_;
    std::int32_t fluctuation_;
};

// The rules of one item or bait, in the order they were added. It owns them.
class TableDataCombination {
public:
    TableDataCombination() = default;
    virtual ~TableDataCombination() = default;
    TableDataCombination(const TableDataCombination&) = delete;
    TableDataCombination& operator=(const TableDataCombination&) = delete;

    void addTableData(std::unique_ptr<TableData> rule);
    void clearTableData() { rules_.clear(); }
    const std::list<std::unique_ptr<TableData>>& getTableDataList() const { return rules_; }

private:
    std::list<std::unique_ptr<TableData>> rules_;
};

// The bonus table that items and bait raise, and the constant table of spawn groups it is
// matched against.
class Table {
public:
    static constexpr int kRowCount = 5;
    static constexpr int kColumnCount = WF_Catalogue::kKindCount;

    // Row times 61 plus kind. Row 0 is each kind's spawn group; rows 1 to 4 are all 0.
    static const std::array<std::int32_t, kRowCount * kColumnCount> manageTable;
    // The accumulated bonus of each kind; one table per thread, like the spawn weights.
    static thread_local std::array<std::int32_t, kColumnCount> table;
    // Kind 0 starts with 10000, every other kind with nothing.
    static constexpr std::array<std::int32_t, kColumnCount> kStartingTable{10000};

    static void init();
    static void applyTableData(const TableData* rule);
    static void changeTable(const TableDataCombination* combination);
    static void setTable(int* values);
};
