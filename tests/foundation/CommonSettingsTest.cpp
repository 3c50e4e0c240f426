// Settings file access and colour texts.

#include "TestEnv.h"

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "platform/App.h"

#include <QFile>

using namespace basCommon;
using testsupport::VelmoraTest;

namespace {

// SetUp calls InitIniPath so each test starts with the settings path set; tests that need a
// different state call ResetForTest first.
class SettingsTest : public VelmoraTest {
protected:
    void SetUp() override
    {
        VelmoraTest::SetUp();
        basErrLog::ErrInit(0, 60000);
        InitIniPath(0);
    }
    // Returns an empty string both for a missing file and for an empty one.
    QString IniText() const
    {
        QFile f(GamesFolder() + "/velmora.ini");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

// The settings file and its section are both named after the executable name, as it is spelled.
TEST_F(SettingsTest, SettingsFileIsNamedAfterTheExecutableInTheGamesFolder)
{
    EXPECT_EQ(GetIniPath(), GamesFolder() + "/velmora.ini");
    // The path is worked out when InitIniPath runs, so the reset and the new executable name must
    // both come before calling it again.
    ResetForTest();
    platform::SetExeName("Bordane2A");
    InitIniPath(0);
    EXPECT_EQ(GetIniPath(), GamesFolder() + "/Bordane2A.ini");
    WriteIniString("GameVersion", "2A");
    // The write went to the new file only; velmora.ini was never created.
    EXPECT_TRUE(IniText().isEmpty());
    QFile f(GamesFolder() + "/Bordane2A.ini");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "[Bordane2A]\r\nGameVersion=2A\r\n");
}

// Any settings access before InitIniPath raises ErrAssertion; FAIL is reached only if nothing is
// thrown.
TEST_F(SettingsTest, SettingsBeforeInitIniPathRaiseTheAssertionError)
{
    ResetForTest();
    try {
        GetIniString("GameName");
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), vb::ErrAssertion);
        EXPECT_TRUE(e.Description().endsWith("\r\n\r\nAssertion Failure: Program did not call InitIniPath"));
    }
}

// Keys and the section header are matched without regard to case, and keys count only inside the
// program's own section. The comment line, the other section and the blank line are kept.
TEST_F(SettingsTest, DefaultsAreWrittenBackAndOtherLinesKept)
{
    WriteFile(GamesFolder() + "/velmora.ini",
              "; my notes\r\n[Other]\r\nGameVersion=9\r\n\r\n[VELMORA]\r\nshowsplash=\r\nGameName=/g/Town.gam\r\n");
    EXPECT_EQ(GetIniString("gamename"), "/g/Town.gam");
    EXPECT_EQ(GetIniString("GameVersion"), "");  // only the program's own section counts
    // A key present with an empty value is treated as missing.
    EXPECT_EQ(GetIniStringWithDefault("ShowSplash", "True"), "True");
    EXPECT_EQ(GetIniStringWithDefault("GameVersion", "8"), "8");
    // The value written back a line earlier is now found, so the new default "5" is ignored.
    EXPECT_EQ(GetIniStringWithDefault("GameVersion", "5"), "8");
    EXPECT_EQ(IniText(), "; my notes\r\n[Other]\r\nGameVersion=9\r\n\r\n[VELMORA]\r\nShowSplash=True\r\n"
                         "GameName=/g/Town.gam\r\nGameVersion=8\r\n");
}

// Reading a missing file does not create it; the first write creates it with a section named after
// the executable.
TEST_F(SettingsTest, MissingFileReadsEmptyAndIsCreatedByTheFirstWrite)
{
    EXPECT_EQ(GetIniString("GameName"), "");
    EXPECT_FALSE(QFile::exists(GetIniPath()));
    WriteIniString("GameName", "/x/y.gam");
    EXPECT_EQ(IniText(), "[velmora]\r\nGameName=/x/y.gam\r\n");
}

// A 3000-character value is written, but reading gives back only its first 2047 characters.
TEST_F(SettingsTest, LongValuesReadBackCutTo2047Characters)
{
    const QString longValue(3000, QLatin1Char('v'));
    WriteIniString("Long", longValue);
    EXPECT_EQ(GetIniString("Long"), longValue.left(2047));
}

// The text is read as hex, then the low and high bytes are swapped and the top byte is dropped:
// "00FF0000" gives 0x0000FF. An empty text gives 0. A value too large for a signed 32-bit number
// raises ErrOverflow, and any other character, including a space, raises ErrColorText.
TEST_F(SettingsTest, ColorTexts)
{
    struct Case { const char* text; int32_t color; int32_t error; };
    const Case cases[] = {
        {"00FF0000", 0x0000FF, 0},            // red
        {"ff", 0xFF0000, 0},                  // blue 255
        {"", 0, 0},
        {"00B6DDC7", 0xC7DDB6, 0},
        {"7FFFFFFF", 0xFFFFFF, 0},            // the top byte is dropped
        {"000000001", 0x010000, 0},           // leading zeros do not overflow
        {"0G", 0, vb::ErrColorText},
        {" 00FF0000", 0, vb::ErrColorText},
        {"80000000", 0, vb::ErrOverflow},     // eight digits from 8 on
        {"123456789", 0, vb::ErrOverflow},    // a ninth digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString s = c.text;
        try {
            EXPECT_EQ(GetColorFromString(s), c.color);
            EXPECT_EQ(c.error, 0);
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), c.error);
            if (c.error == vb::ErrColorText) {
                EXPECT_TRUE(e.Description().endsWith("\r\n\r\nIllegal value for Color"));
            }
            // Settled so the caught error is not left pending for the next case.
            basErrLog::ErrSettled();
        }
    }
    // The argument is taken by reference, and the function upper-cases the caller's own string.
    QString lower = "00b6ddc7";
    GetColorFromString(lower);
    EXPECT_EQ(lower, "00B6DDC7");  // the caller's text is upper-cased
}

// A missing colour key gets its default text written back. The user's lower-case text "0000ff00"
// is then read with the same byte swap, which leaves the green middle byte at 0x00FF00.
TEST_F(SettingsTest, IniColorWritesItsDefaultBack)
{
    EXPECT_EQ(GetIniColor("PrintRedColor", "00FF0000"), 0x0000FF);
    EXPECT_EQ(GetIniString("PrintRedColor"), "00FF0000");
    WriteIniString("PrintRedColor", "0000ff00");
    EXPECT_EQ(GetIniColor("PrintRedColor", "00FF0000"), 0x00FF00);
}

} // namespace
