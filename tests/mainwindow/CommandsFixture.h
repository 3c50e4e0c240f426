#pragma once
// A started main window whose element editors and print dialog are
// recorders: each call is logged with its argument and answered as the test
// says. The window is laid out with a board picture of a chosen size.

#include "MainWindowFixture.h"

#include "board/basPosit.h"
#include "forms/FormHelpers.h"
#include "mainwindow/GameFile.h"
#include "forms/MainWindowControls.h"
#include "mainwindow/frmQRIM.h"

#include <QMenu>
#include <QScrollBar>
#include <vector>

namespace testsupport {

struct EditorCall {
    QString entry;
    int arg;
    bool operator==(const EditorCall&) const = default;
};
inline void PrintTo(const EditorCall& c, std::ostream* os) { *os << c.entry.toStdString() << "(" << c.arg << ")"; }

class CommandsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QueueWelcomeNotNow();
        StartProgram();
        auto record = [this](const char* entry, int arg) {
            calls.push_back({QString::fromLatin1(entry), arg});
            return answer;
        };
        window->Editors = {
            [=] { return record("EditCenter", -1); },
            [=](int16_t& i) { return record("EditCorner", i); },
            [this, record](int16_t& i) {
                const bool changed = record("EditMoney", i);
                if (moneySelected >= 0)
                    i = moneySelected;
                return changed;
            },
            [=](int16_t& i) { return record("ShowNews", i); },
            [=](int16_t& i) { return record("EditSpace", i); },
            [=] { return record("ShowTokens", -1); },
            [=](bool& b) { return record("PrintTest", b ? 1 : 0); },
        };
    }

    // Sizes the window so that the board picture is `side` twips square at
    // the current zoom 1 layout (the window's inside is the board plus 240
    // across and 1200 down).
    void LayOut(int side = 6000) { SizeInside(side + 240, side + 1200); }

    // The twips on the board picture of a board point at zoom 1.
    float TwX(float fx) const { return fx * static_cast<float>(window->picBoard->width()) * TppX(); }
    float TwY(float fy) const { return fy * static_cast<float>(window->picBoard->height()) * TppY(); }

    // The picture the board control shows, as a key that changes with every redraw.
    qint64 ShownBoardKey() const { return window->picBoard->Image().cacheKey(); }

    std::vector<EditorCall> calls;
    bool answer = false;
    int16_t moneySelected = -1;
};

} // namespace testsupport
