#pragma once
// Printing tests: a recording printer of 600 dots per inch as the run's
// printer, the caption arrows and the deed decorations in the program
// folder, a progress recorder and news cards with Liberation-metric fonts.

#include "RecordingPrinter.h"
#include "TestEnv.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "model/ModelTables.h"
#include "printing/PrintProgress.h"

#include <QFile>
#include <QImage>
#include <QStringList>
#include <cmath>
#include <vector>

namespace printingtest {

using testsupport::PrintedItem;
using Kind = testsupport::PrintedItem::Kind;

// Records every progress value set.
struct ProgressLog final : PrintProgress {
    std::vector<int32_t> values;
    int32_t current = 0;
    int32_t Progress() const override { return current; }
    void LetProgress(int32_t v) override
    {
        current = v;
        values.push_back(v);
    }
};

class PrintingTest : public testsupport::VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        basErrLog::ErrInit(0, 60000);
        basCommon::InitIniPath(0);   // as at start-up: sheets read settings
        for (const char* name : {"uparrow.bmp", "downarrow.bmp", "leftarrow.bmp", "rightarrow.bmp", "deco2_ul.bmp",
                                 "deco2_ur.bmp", "deco2_ll.bmp", "deco2_lr.bmp"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_DATA_DIR "/") + QLatin1String(name),
                                    ProgramFolder() + QLatin1Char('/') + QLatin1String(name)));
        printer = &testsupport::InstallRecordingPrinter(600);
        for (int16_t deck = 0; deck < 2; ++deck)
            for (int16_t k = 0; k < 12; ++k) {
                C_News& card = basPosit::NewsCards(deck, k);
                card.FontHead().Load(QStringLiteral("Arial"), false, true, 14);
                card.FontBody().Load(QStringLiteral("Arial"), false, false, 12);
            }
    }
    void TearDown() override
    {
        basPosit::ResetModelTablesForTest();
        VelmoraTest::TearDown();
    }

    // A special-text slot holding lines.
    static void SetSlot(int16_t i, const QStringList& lines)
    {
        basPosit::SpecialTextSlot& s = basPosit::SpecialTexts[static_cast<size_t>(i)];
        s = {};
        s.Text = lines.join(QStringLiteral("\r\n"));
        for (int k = 0; k < lines.size(); ++k)
            s.Lines[static_cast<size_t>(k)] = lines[k];
        s.NLines = static_cast<int16_t>(lines.size());
    }

    QString Games(const QString& name) const { return GamesFolder() + QLatin1Char('/') + name; }

    testsupport::RecordingPrinter* printer = nullptr;
    ProgressLog progress;
};

// Inches to 600-dpi pixels, for comparing recorded positions.
inline int32_t Dots(double inches) { return static_cast<int32_t>(std::lround(inches * 600)); }

} // namespace printingtest
