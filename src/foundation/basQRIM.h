#pragma once
// The program-wide start-up values: set once by the main window's start-up
// and read everywhere else (edition code, print sizes, print and board
// colours, currency sign).

#include <QString>
#include <array>
#include <cstdint>

namespace basQRIM {

struct LayoutDimensionsT {
    double FullSpaceBorderWidth = 0.06;
    double FullSpaceWidth = 1.65;
    double FullSpaceHeight = 2.8125;
    double FullSpaceBandHeight = 0.4375;
    double FullSpaceBandTextHeight = 0.25;
    double SpaceStickerWidth = 1.65;
    double SpaceStickerHeight = 1.83;
    double CornerStickerSize = 2.125;
};

inline LayoutDimensionsT LayoutDimensions;
inline QString GameVersion = QStringLiteral("8");
inline QString CurrencySign = QStringLiteral("$");
inline int32_t PrintRedColor = 0x0000FF;
inline int32_t PrintBlackColor = 0;
inline int32_t BoardBackColor = 0xE0FFE0;
inline int32_t GreenSheetColor = 0;
inline std::array<int32_t, 2> NewsColors{0, 0};
inline int32_t PrintYellowColor = 0;
// Whether the print dialog's colour-printer reminder was answered this run.
inline bool PrinterReminderShown = false;

// Puts every start-up value back to its value before start-up (tests).
inline void ResetStartUpValuesForTest()
{
    LayoutDimensions = LayoutDimensionsT{};
    GameVersion = QStringLiteral("8");
    CurrencySign = QStringLiteral("$");
    PrintRedColor = 0x0000FF;
    PrintBlackColor = 0;
    BoardBackColor = 0xE0FFE0;
    GreenSheetColor = 0;
    NewsColors = {0, 0};
    PrintYellowColor = 0;
    PrinterReminderShown = false;
}

} // namespace basQRIM
