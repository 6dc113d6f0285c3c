#pragma once

#include <array>
#include <cstdint>

#include "model/wf_kinds.h"

// Everything the game knows about one kind, read by the builder of water fleas, the spawn
// bookkeeping and the picture book. Its name and description are in each language's table of
// texts (Texts::kindName, Texts::kindDetail).
struct WF_KindRecord {
    WF_KIND_ID id;
    const char* className;
    std::int32_t price;
    // Row 0 of Table::manageTable: the group that items and bait raise.
    std::int32_t group;
    const char* picturebookPath;
    const char* swimPicturePath;
    const char* capturePicturePath;
};

// The 61 kinds, indexed by WF_KIND_ID, and the values all kinds share.
class WF_Catalogue {
public:
    static constexpr int kKindCount = 61;
    static constexpr float kBaseScale = 0.7f;
    static constexpr std::int64_t kLifeSeconds = 14400;
    static constexpr char kCaptureSound[] = "Sounds/SE/SE_WF_Capture.mp3";
    static constexpr char kDeadPicture[] = "Image/WaterFlea/Dead.png";
    static constexpr char kDeathSound[] = "Sounds/SE/SE_WF_Dead.mp3";

    static constexpr bool isKind(int number) { return number >= 0 && number < kKindCount; }
    // A number that names no kind answers the ordinary water flea, with a log line.
    static const WF_KindRecord& getKind(int number);
    static const std::array<WF_KindRecord, kKindCount>& getKinds();
};
