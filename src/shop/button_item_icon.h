#pragma once

#include <memory>

#include "engine/node.h"
#include "rules/item.h"
#include "ui/button.h"

// A price label for a shop picture: bottom right inside it, 0 for an item the player owns.
void addItemPriceLabel(engine::Node& picture, const Item& item);

// One item of the item list: its shop picture with its price. A tap opens the item's
// confirmation over the list.
class Button_ItemIcon : public Button {
public:
    static constexpr int kConfirmZOrder = 1000;

    // The item belongs to the list popup, which keeps it as long as the icon.
    Button_ItemIcon(engine::Node& parent, const Item& item);
    void tapAction() override;

    const Item& item() const { return *item_; }

private:
    const Item* item_;
};
