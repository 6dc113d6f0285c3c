/*
 * Pairs each text key with its English wording in a table fixed at compile time. Some rows are
 * printf-style patterns, so their conversions must fit the arguments in type and order: "%1.1f"
 * takes a double and turns 2.5 into "Lasts 2.5 hours". The date pattern pads month and day, so
 * 2027, 1, 5 gives "2027-01-05".
 */
#pragma once

#include "texts/text_table.h"

// The game's texts in English. Each is short enough for its box; where a box takes several
// lines, the text breaks them itself, as the Japanese does.
inline constexpr TextTable kEnglishTexts = {{
    {TextKey::WindowTitle, "Daphnia Tank"},
    {TextKey::Copyright, "© 2026 Daphnia"},
    {TextKey::BannerText, "Play with water fleas!"},
    {TextKey::BackButton, "Back"},
    {TextKey::NextButton, "Next"},
    {TextKey::PreviousButton, "Prev"},
    {TextKey::BaitMinutesLeft, "%d\nmin"},
    {TextKey::BaitEffectiveHours, "Lasts %1.1f hours"},
    {TextKey::UseBait, "Use"},
    {TextKey::KeepBait, "Cancel"},
    {TextKey::BaitNormalDetail, "Sold in any shop.\nNow and then an odd\ndaphnia is born."},
    {TextKey::BaitGoodDetail, "Used even in school\nresearch. Cheap, and\nit works well enough."},
    {TextKey::BaitRareDetail, "Helps daphnia change.\nA bit pricey, but\nworth every coin."},
    {TextKey::BaitSuperRareDetail, "Fresh from the lab.\nFew reports, but new\nkinds have been seen."},
    {TextKey::BaitUltraRareDetail, "A strong medicine for\nchange. Very rare\ndaphnia may turn up."},
    {TextKey::TankExplanation, "Tanks bring rare\ndaphnia more often."},
    {TextKey::OrnamentExplanation, "Ornaments bring rare\ndaphnia more often."},
    {TextKey::PurifierExplanation, "Purifiers help daphnia\nlive longer."},
    {TextKey::WaterweedExplanation, "Waterweed brings new\ndaphnia sooner."},
    {TextKey::BuyQuestion, "Buy this item?"},
    {TextKey::PlaceQuestion, "Place this item?"},
    {TextKey::Yes, "Yes"},
    {TextKey::No, "No"},
    {TextKey::KindNumber, "No.%d"},
    {TextKey::DiscoveredOn, "Found: "},
    {TextKey::CatchCount, "Caught: %d"},
    {TextKey::UnknownKindName, "Unknown Daphnia"},
    {TextKey::UnknownKindDetail, "This daphnia is not\nin the book."},
    {TextKey::DateFormat, "%d-%02d-%02d"},
    {TextKey::UnknownDate, "unknown"},
}};

// A table this check refuses stops the build of whatever includes the header. The Japanese table
// lists the same keys in the same order, so a new key needs a row at the same place in both.
static_assert(holdsEveryKeyInOrder(kEnglishTexts));
