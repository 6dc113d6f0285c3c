/*
 * Pairs the same keys as the English table with Japanese wording. Each pattern takes the same
 * conversions in the same order as its English counterpart, so one set of arguments serves both
 * languages. Only the look differs: 2027, 1, 5 gives "2027年1月5日", without padding.
 */
#pragma once

#include "texts/text_table.h"

// The game's texts in Japanese, as the game has always shown them.
inline constexpr TextTable kJapaneseTexts = {{
    {TextKey::WindowTitle, "Daphnia Tank"},
    {TextKey::Copyright, "© 2026 Daphnia"},
    {TextKey::BannerText, "ミジンコ水槽で あそぼう！"},
    {TextKey::BackButton, "戻る"},
    {TextKey::NextButton, "次"},
    {TextKey::PreviousButton, "前"},
    {TextKey::BaitMinutesLeft, "あと\n%d分"},
    {TextKey::BaitEffectiveHours, "効力：%1.1f時間"},
    {TextKey::UseBait, "使う"},
    {TextKey::KeepBait, "やめる"},
    {TextKey::BaitNormalDetail, "その辺の店で買える薬。\nたまに変なミジンコが\n生まれる。"},
    {TextKey::BaitGoodDetail, "学校の研究等でも\n使われている薬。\n安価だが効果はそれなり。"},
    {TextKey::BaitRareDetail, "ミジンコの変異を促す薬。\n少し高いが\n値段相応の効果がある。"},
    {TextKey::BaitSuperRareDetail,
     "最新の研究で作られた薬。\n発見報告は少ないが\n新種のミジンコの出現が\n確認されている。"},
    {TextKey::BaitUltraRareDetail, "ミジンコの変化を促す劇薬。\nとても希少なミジンコの\n発見が期待できる。"},
    {TextKey::TankExplanation, "水槽はレアミジンコの\n出現率に影響があります。"},
    {TextKey::OrnamentExplanation, "置物はレアミジンコの\n出現率に影響があります。"},
    {TextKey::PurifierExplanation, "整水器はミジンコの\n生存期間に影響があります。"},
    {TextKey::WaterweedExplanation, "水草はレアミジンコの増える\nスピードに影響があります。"},
    {TextKey::BuyQuestion, "このアイテムを購入しますか？"},
    {TextKey::PlaceQuestion, "このアイテムを設置しますか？"},
    {TextKey::Yes, "はい"},
    {TextKey::No, "いいえ"},
    {TextKey::KindNumber, "No.%d"},
    {TextKey::DiscoveredOn, "発見日："},
    {TextKey::CatchCount, "捕獲数：%d匹"},
    {TextKey::UnknownKindName, "ミジンコの名前"},
    {TextKey::UnknownKindDetail, "登録されていないミジンコです。"},
    {TextKey::DateFormat, "%d年%d月%d日"},
    {TextKey::UnknownDate, "不明"},
}};

// Runs at compile time, on the keys rather than the look of the texts. When editing, remember that
// a kana or kanji here takes three bytes in UTF-8: "戻る" is two characters but six bytes.
static_assert(holdsEveryKeyInOrder(kJapaneseTexts));
