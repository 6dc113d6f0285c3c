#pragma once

#include <cstddef>

// Every text the game shows apart from the kinds' names and descriptions, by what it is for.
// Each language's table holds one text for every key, in this order. Texts with a % take the
// values printf does, in the order named.
enum class TextKey : std::size_t {
    WindowTitle,
    Copyright,
    BannerText,
    BackButton,
    NextButton,
    PreviousButton,
    // The bait's minutes left beside its icon in the tank view: %d minutes.
    BaitMinutesLeft,
    // How long a bait works, in its confirmation: %1.1f hours.
    BaitEffectiveHours,
    UseBait,
    KeepBait,
    BaitNormalDetail,
    BaitGoodDetail,
    BaitRareDetail,
    BaitSuperRareDetail,
    BaitUltraRareDetail,
    TankExplanation,
    OrnamentExplanation,
    PurifierExplanation,
    WaterweedExplanation,
    BuyQuestion,
    PlaceQuestion,
    Yes,
    No,
    // The picture book's popup: the number (%d), the discovery date ("" and the date), the
    // catches (%d), and what it shows for a number that names no kind.
    KindNumber,
    DiscoveredOn,
    CatchCount,
    UnknownKindName,
    UnknownKindDetail,
    // A calendar date: %d year, %d month, %d day.
    DateFormat,
    UnknownDate,
    // Not a text: the number of keys, for the tables' size.
    KeyCount,
};

inline constexpr std::size_t kTextKeyCount = static_cast<std::size_t>(TextKey::KeyCount);
