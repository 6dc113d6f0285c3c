#pragma once

#include <memory>

#include "engine/node.h"
#include "rules/item.h"

// The tank itself. Its tank-view picture is the back of the tank, drawn behind the water
// fleas; its front picture, the glass rim, is drawn in front of them. Raises the spawn weights
// of the rarer groups.
class Item_Tank : public Item {
public:
    void applyEffect(WF_Manager* manager) override;
    const char* getExplain() const override;

    const char* getFrontPicturePath() const { return frontPicturePath_; }
    engine::Sprite* frontSprite() const { return frontSpriteView_; }
    std::unique_ptr<engine::Sprite> takeFrontSprite() { return std::move(frontSprite_); }

protected:
    Item_Tank(int index, int price, const char* backPicturePath, const char* frontPicturePath,
              const char* shopPicturePath);
    // Fills the rule list with exactly this tank's rules.
    virtual void setTableData() = 0;

private:
    const char* frontPicturePath_;
    std::unique_ptr<engine::Sprite> frontSprite_;
    engine::Sprite* frontSpriteView_;
};

class Tank_0 : public Item_Tank {
public:
    Tank_0();

protected:
    void setTableData() override;
};

class Tank_1 : public Item_Tank {
public:
    Tank_1();

protected:
    void setTableData() override;
};

class Tank_2 : public Item_Tank {
public:
    Tank_2();

protected:
    void setTableData() override;
};

class Tank_3 : public Item_Tank {
public:
    Tank_3();

protected:
    void setTableData() override;
};
