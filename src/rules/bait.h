#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/table.h"
#include "texts/text_key.h"

class WF_Manager;

// A medicine bought in the tank view: for a while it raises the spawn weights of the rarer
// groups, and from January to June also those of the month's seasonal kinds. Applying it takes
// its price from the coins, starts the weights again from the defaults, adds its rules to the
// bonus table, records when it stops working and tells the tank view. A bait is applied at
// most once.
class Bait : public TableDataCombination {
public:
    // One rule of a bait: the fluctuation for every kind of a spawn group (row 0).
    struct Bonus {
        std::int32_t group;
        std::int32_t fluctuation;
    };

    // The five bait pictures; the only texts the stored icon path may hold.
    static constexpr const char* kPicturePaths[] = {
        "Image/Bait/Bait_1.png", "Image/Bait/Bait_2.png", "Image/Bait/Bait_3.png",
        "Image/Bait/Bait_4.png", "Image/Bait/Bait_5.png",
    };

    // How long the baits work, in seconds; none works longer than the longest.
    static constexpr int kOneHour = 3600;
    static constexpr int kTwoHours = 7200;
    static constexpr int kLongestEffectiveTime = kTwoHours;

    // Uses the bait; the base bait does nothing.
    virtual void applyEffect() {}

    int getKind() const { return kind_; }
    int getPrice() const { return price_; }
    int getEffectiveTime() const { return effectiveTime_; }
    // The bait's description in the chosen language.
    const char* getDetail() const;
    WF_Manager* getManager() const { return manager_; }
    const char* getSpritePath() const { return spritePath_; }

    // The picture of the bait last applied, for the tank view's icon. The store holds it as
    // text, so only one of the five bait pictures is taken from there; anything else is logged
    // and gives the first bait's picture, and no other file is ever opened for it.
    static std::string storedIconPath();
    // The month whose seasonal kinds the bait favours, as the monthly event stored it.
    static int storedMonth();

protected:
    Bait(int price, int effectiveTime, TextKey detail, WF_Manager* manager, const char* spritePath)
        : price_(price), effectiveTime_(effectiveTime), detail_(detail), manager_(manager),
          spritePath_(spritePath) {}

    // Steps of applyEffect around the kind's own rules. False, with nothing changed, when the
    // coins are fewer than the price; otherwise the price is paid and the weights are reset.
    bool payAndReset();
    // Takes the rules into the bonus table, records the end time, tells the tank view and
    // remembers the icon.
    void takeEffect();

    // Appends the bonuses for every month, then those of the stored month (none outside 0 to 5).
    void appendRules(const std::vector<Bonus>& everyMonth, const std::vector<Bonus> (&byMonth)[6]);

private:
    int kind_ = 0;
    int price_;
    int effectiveTime_;
    TextKey detail_;
    WF_Manager* manager_;  // the tank view's; the weights themselves are process-wide
    const char* spritePath_;
};

class BaitNormal : public Bait {
public:
    static constexpr TextKey DETAIL = TextKey::BaitNormalDetail;
    explicit BaitNormal(WF_Manager* manager);
    void applyEffect() override;
    void generateDataList();
};

class BaitGood : public Bait {
public:
    static constexpr TextKey DETAIL = TextKey::BaitGoodDetail;
    explicit BaitGood(WF_Manager* manager);
    void applyEffect() override;
    void generateDataList();
};

class BaitRare : public Bait {
public:
    static constexpr TextKey DETAIL = TextKey::BaitRareDetail;
    explicit BaitRare(WF_Manager* manager);
    void applyEffect() override;
    void generateDataList();
};

class BaitSuperRare : public Bait {
public:
    static constexpr TextKey DETAIL = TextKey::BaitSuperRareDetail;
    explicit BaitSuperRare(WF_Manager* manager);
    void applyEffect() override;
    void generateDataList();
};

class BaitUltraRare : public Bait {
public:
    static constexpr TextKey DETAIL = TextKey::BaitUltraRareDetail;
    explicit BaitUltraRare(WF_Manager* manager);
    void applyEffect() override;
    void generateDataList();
};
