// The settings (profile) file reader and writer, and text file decoding.

#include "TestEnv.h"

#include "platform/ProfileFile.h"

#include <QFile>
#include <QTemporaryDir>

using namespace platform;

namespace {

TEST(ProfileFile, Lookup)
{
    const QString text = "; comment=1\r\n"
                         "Key=outside any section\r\n"
                         "[Other]\r\nName=other\r\n"
                         "[ Velmora ]\r\n"
                         "  Name  =  spaced value  \r\n"
                         "Quoted=\"in quotes\"\r\n"
                         "Single='single'\r\n"
                         "Empty=\r\n"
                         "Equals=a=b\n"           // LF alone is a line end too
                         "NoEquals\r\n"
                         "[velmora]\r\nLater=second section of the same name\r\n";
    struct Case { const char* section; const char* key; const char* want; };
    const Case cases[] = {
        {"Velmora", "Name", "spaced value"},
        {"VELMORA", "name", "spaced value"},
        {"Velmora", "Quoted", "in quotes"},
        {"Velmora", "Single", "single"},
        {"Velmora", "Empty", ""},
        {"Velmora", "Equals", "a=b"},
        {"Velmora", "NoEquals", "def"},
        {"Velmora", "Missing", "def"},
        {"Velmora", "Key", "def"},
        {"Other", "Name", "other"},
        {"Velmora", "Later", "second section of the same name"},
        {"Nowhere", "Name", "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ProfileLookup(text, c.section, c.key, "def"), c.want);
    }
}

TEST(ProfileFile, UpdateKeepsEveryOtherLine)
{
    struct Case { const char* before; const char* key; const char* value; const char* after; };
    const Case cases[] = {
        // new file
        {"", "A", "1", "[S]\r\nA=1\r\n"},
        // replaces the key in place, whatever its case
        {"x\r\n[s]\r\n a = old \r\nB=2\r\n", "A", "new", "x\r\n[s]\r\nA=new\r\nB=2\r\n"},
        // a new key goes after the section's last line, before blank lines and the next section
        {"[S]\r\nB=2\r\n\r\n[T]\r\nA=9\r\n", "A", "1", "[S]\r\nB=2\r\nA=1\r\n\r\n[T]\r\nA=9\r\n"},
        // a missing section is added at the end after a blank line
        {"[T]\nA=9", "A", "1", "[T]\r\nA=9\r\n\r\n[S]\r\nA=1\r\n"},
        // comments and unknown lines stay
        {"; note\r\n[S]\r\nrubbish line\r\n", "A", "1", "; note\r\n[S]\r\nrubbish line\r\nA=1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        const QString out = ProfileUpdate(c.before, "S", c.key, c.value);
        EXPECT_EQ(out, c.after);
        EXPECT_EQ(ProfileLookup(out, "S", c.key, "def"), c.value);
    }
}

TEST(ProfileFile, FileRoundTripAndUnwritableFile)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/velmora.ini";
    EXPECT_EQ(GetPrivateProfileString("velmora", "A", "def", file), "def");
    ASSERT_TRUE(WritePrivateProfileString("velmora", "A", "Grüße", file));
    ASSERT_TRUE(WritePrivateProfileString("velmora", "B", "2", file));
    EXPECT_EQ(GetPrivateProfileString("VELMORA", "a", "def", file), "Grüße");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QString("[velmora]\r\nA=Grüße\r\nB=2\r\n").toUtf8());
    // A folder where the file should be: the write fails and says so.
    EXPECT_FALSE(WritePrivateProfileString("velmora", "A", "1", dir.path()));
    EXPECT_FALSE(WritePrivateProfileString("velmora", "A", "1", dir.path() + "/missing/x.ini"));
}

TEST(ProfileFile, TextIsUtf8WhenValidElseWindows1252)
{
    EXPECT_EQ(DecodeText(QByteArray("caf\xc3\xa9")), QString::fromUtf8("café"));
    EXPECT_EQ(DecodeText(QByteArray("\xef\xbb\xbfx")), "x");  // the byte-order mark is dropped
    EXPECT_EQ(DecodeText(QByteArray("caf\xe9 \x80 \x96 \x93")), QString::fromUtf8("café € – “"));
}

} // namespace
