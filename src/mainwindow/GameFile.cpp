#include "mainwindow/GameFile.h"

#include "board/basPosit.h"
#include "foundation/basCommon.h"
#include "foundation/basDraw.h"
#include "foundation/basErrLog.h"
#include "model/ModelTables.h"
#include "model/basQRIM_Codec.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "platform/MsgBox.h"
#include "platform/ProfileFile.h"
#include "platform/SafeFile.h"
#include "platform/vbrt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using basPosit::Corners;
using basPosit::MoneyNotes;
using basPosit::NewsCards;
using basPosit::Spaces;
using basPosit::Tokens;
using vb::vbCrLf;

namespace GameFile {

QString m_sGameName;
bool SomethingChanged = false;

namespace {

const QString kForm = QStringLiteral("frmQRIM!");
const QString kTypeMark = QStringLiteral("Velmora");
const QString kAutoSaveBase = QStringLiteral("~AUTOSAVE");

Window g_window;
std::unique_ptr<platform::CommonDialog> g_dialog;
// Set once the game shown at start is being chosen: before that, the
// autosave files of the previous run are still to be restored and must be
// neither written nor deleted.
bool g_bAutoSaveArmed = false;

// The device context text is measured on when the window gives none: a
// screen-like image context of the module's own.
int32_t OwnDC()
{
    static QImage image(8, 8, QImage::Format_RGB32);
    static const int32_t hDC = platform::gdi::CreateImageDC(&image);
    return hDC;
}

QString GamesFolder() { return basCommon::GetMyGamesDirectory(0) + QLatin1Char('/'); }
QString AutoSaveDat() { return GamesFolder() + QStringLiteral("~AutoSave.dat"); }
QString AutoSaveBak() { return GamesFolder() + QStringLiteral("~AutoSave.bak"); }

void CallHook(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// Deletes the file at sPath when it exists (its name matched without regard
// to case); a file that cannot be deleted raises Path/File access error.
void DeleteWhenPresent(const QString& sPath)
{
    if (!basCommon::DoesFileExist(sPath))
        return;
    if (!platform::RemoveFile(basCommon::MatchExistingPath(sPath)))
        vb::Raise(vb::ErrPathFileAccess);
}

// The file of that name as it is on disk (matched without regard to case),
// else the name itself.
QString OnDisk(const QString& sPath)
{
    const QString found = basCommon::MatchExistingPath(sPath);
    return found.isEmpty() ? sPath : found;
}

// The description an error had where it was raised: the traps it passed
// have turned it into the call-stack text, whose part after the first empty
// line is that description.
QString RaisedDescription(const vb::Error& e)
{
    const QString& sText = e.Description();
    const QString blank = vbCrLf + vbCrLf;
    const qsizetype cut = sText.indexOf(blank);
    if (cut < 0 || sText != basErrLog::CallStack())
        return sText;
    return sText.mid(cut + blank.size());
}

// The run time's error number for a file that could not be opened.
int32_t OpenErrorNumber(const QString& sPath, bool bWriting, QFileDevice::FileError error)
{
    if (sPath.isEmpty())
        return vb::ErrBadFileName;
    const QFileInfo info(sPath);
    if (bWriting && !QFileInfo(info.absolutePath()).isDir())
        return vb::ErrPathNotFound;
    if (!bWriting && !info.exists())
        return QFileInfo(info.absolutePath()).isDir() ? vb::ErrFileNotFound : vb::ErrPathNotFound;
    if (error == QFileDevice::PermissionsError && !info.isDir())
        return vb::ErrPermissionDenied;
    return vb::ErrPathFileAccess;
}

// ---------------------------------------------------------------------------
// Reading

// A stage of the reader that could not be completed: the error box's message
// and stage.
struct LoadFailure {
    QString message;
    QString stage;
};

// Runs one stage of the reader: any error raised in it ends the load with
// the error's own description at that stage.
template <class F> void AtStage(const QString& sStage, F&& body)
{
    try {
        body();
    } catch (const platform::ProgramEnded&) {
        throw;
    } catch (const LoadFailure&) {
        throw;
    } catch (...) {
        const vb::Error e = vb::CurrentAsError();
        const QString sMessage = RaisedDescription(e);
        basErrLog::ErrSettled();
        throw LoadFailure{sMessage, sStage};
    }
}

// The lines of a game file, read one at a time. CR LF and LF alone end a
// line; reading past the last line raises Input past end of file.
class LineReader {
public:
    explicit LineReader(QString text) : m_text(std::move(text)) {}
    bool AtEnd() const { return m_pos >= m_text.size(); }
    QString ReadLine()
    {
        if (AtEnd())
            vb::Raise(vb::ErrInputPastEnd);
        qsizetype end = m_text.indexOf(QLatin1Char('\n'), m_pos);
        if (end < 0)
            end = m_text.size();
        QString line = m_text.mid(m_pos, end - m_pos);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        m_pos = end + 1;
        return line;
    }

private:
    QString m_text;
    qsizetype m_pos = 0;
};

// Reads one element line at sStage: the record, then the index test.
template <class Element>
void ReadElementLine(LineReader& reader, Element& element, int32_t iExpected, const QString& sStage,
                     const QString& sMismatch)
{
    AtStage(sStage, [&] {
        QString line = reader.ReadLine();
        element.SetQuotedString(line);
        if (element.Index != iExpected)
            throw LoadFailure{sMismatch, sStage};
    });
}

// Reads the whole file into the model in the order of its lines, setting the
// side names, note frames and thumbnails on the way. Answers the header's
// third field.
QString ReadGame(const QString& sPath)
{
    QString text;
    AtStage(QStringLiteral("opening the file"), [&] {
        // The file's own name, else the one that matches without regard to case.
        const QString found = basCommon::MatchExistingPath(sPath);
        QFile file(found.isEmpty() ? sPath : found);
        if (sPath.isEmpty() || QFileInfo(file.fileName()).isDir() || !file.open(QIODevice::ReadOnly))
            vb::Raise(OpenErrorNumber(file.fileName(), false, file.error()));
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            vb::Raise(vb::ErrDeviceIO);
        text = platform::DecodeText(bytes);
    });
    LineReader reader(text);

    // An unreadable first line gives empty fields.
    QString sMark;
    QString sOwnPath;
    try {
        QString line = reader.ReadLine();
        sMark = basQRIM::GetNextField(line);
        basQRIM::GetNextField(line);   // the version of the program that wrote it
        sOwnPath = line;               // the rest of the line: a path may hold commas
    } catch (const vb::Error&) {
        basErrLog::ErrSettled();
        sMark.clear();
    }
    if (sMark.toUpper() != kTypeMark.toUpper())
        throw LoadFailure{QStringLiteral("Loading File Is Not Compatible"), QStringLiteral("checking file type")};

    AtStage(QStringLiteral("getting titles"), [&] {
        QString line = reader.ReadLine();
        const QString s1 = basQRIM::GetNextField(line);
        const QString s2 = basQRIM::GetNextField(line);
        const QString s3 = basQRIM::GetNextField(line);
        basPosit::SetSpecialText(0, QStringLiteral("QUELT"));
        basPosit::SetSpecialText(1, s1);
        basPosit::SetSpecialText(2, s2);
        basPosit::SetSpecialText(3, s3);
    });
    AtStage(QStringLiteral("getting good news and bad news"), [&] {
        QString line = reader.ReadLine();
        const QString sGood = basQRIM::GetNextField(line);
        const QString sBad = basQRIM::GetNextField(line);
        basPosit::SpecialTexts[4].Text = sGood;
        basPosit::SpecialTexts[5].Text = sBad;
    });

    // The spaces' stage names the line of the file the record stands on
    // (the first space is on line 4), so that a bad value can be found.
    for (int16_t i = 0; i <= 27; ++i)
        ReadElementLine(reader, Spaces(i), i, QStringLiteral("loading line number ") + QString::number(i + 4),
                        QStringLiteral("Line Number Incorrect"));
    for (int16_t i = 0; i <= 3; ++i)
        ReadElementLine(reader, Corners(i), i, QStringLiteral("loading corner number ") + QString::number(i),
                        QStringLiteral("Corner number incorrect"));

    basPosit::SetSideText(0, QStringLiteral("The South Side"));
    basPosit::SetSideText(1, QStringLiteral("The West Side"));
    basPosit::SetSideText(2, QStringLiteral("The North Side"));
    basPosit::SetSideText(3, QStringLiteral("The East Side"));

    for (int16_t s = 0; s <= 1; ++s)
        for (int16_t c = 0; c <= 11; ++c)
            ReadElementLine(reader, NewsCards(s, c), c,
                            QStringLiteral("loading card number ") + QString::number(c)
                                + QStringLiteral(" in set Number ") + QString::number(s),
                            QStringLiteral("Line number incorrect"));

    // The blank note frames come from the program folder, never from the file.
    const QString program = platform::ProgramFolder() + QStringLiteral("/BLNK");
    const std::array<int, 4> values = {100, 500, 1000, 5000};
    for (int k = 0; k < 4; ++k) {
        const QString frame = program + QString::number(values[static_cast<size_t>(k)]);
        const QString bmp = frame + QStringLiteral(".bmp");
        MoneyNotes(k).BackImage().LetFullPath(basCommon::DoesFileExist(bmp) ? bmp : frame + QStringLiteral(".dat"));
    }

    for (int16_t i = 0; i <= 3; ++i) {
        const QString sStage = QStringLiteral("loading money number ") + QString::number(i);
        ReadElementLine(reader, MoneyNotes(i), i, sStage, QStringLiteral("Line number incorrect"));
        AtStage(sStage, [&] { MoneyNotes(i).FaceImage().GetThumbnail(false); });
    }
    for (int16_t i = 0; i <= 5; ++i) {
        if (reader.AtEnd()) {
            Tokens(i).Init(i);
            continue;
        }
        const QString sStage = QStringLiteral("loading token number ") + QString::number(i);
        ReadElementLine(reader, Tokens(i), i, sStage, QStringLiteral("Line number incorrect"));
        AtStage(sStage, [&] { Tokens(i).Image().GetThumbnail(false); });
    }
    return sOwnPath;
}

// Only the two autosave copies of the games folder belong to another game; a
// user's file of the same name elsewhere, or with another extension, is an
// ordinary game.
bool IsAutoSaveCopy(const QString& sPath)
{
    QString sDrive, sDir, sBase, sExt;
    basCommon::FileNameFactor(sPath, sDrive, sDir, sBase, sExt);
    if (sBase.toUpper() != kAutoSaveBase)
        return false;
    const QString file = QFileInfo(basCommon::MatchExistingPath(sPath)).canonicalFilePath();
    const QString games = basCommon::GamesFolderPath() + QLatin1Char('/');
    for (const QString& copy : {games + QStringLiteral("~AutoSave.dat"), games + QStringLiteral("~AutoSave.bak")}) {
        const QString found = QFileInfo(basCommon::MatchExistingPath(copy)).canonicalFilePath();
        if (!file.isEmpty() && found == file)
            return true;
    }
    return false;
}

// The path an autosave copy gives back: the game it belongs to, when that is
// a full path in a folder that exists; else a new game name.
QString GameOfAutoSave(const QString& sOwnPath)
{
    if (QDir::isAbsolutePath(sOwnPath) && basCommon::DoesDirExist(QFileInfo(sOwnPath).absolutePath()))
        return sOwnPath;
    return GetNewGameName();
}

// The game as it was before a load, put back when the load fails.
class KeptGame {
public:
    KeptGame()
    {
        for (int i = 0; i < 28; ++i)
            m_spaces[static_cast<size_t>(i)].LoadFromObject(Spaces(i));
        for (int i = 0; i < 4; ++i)
            m_corners[static_cast<size_t>(i)].LoadFromObject(Corners(i));
        for (int i = 0; i < 24; ++i)
            m_cards[static_cast<size_t>(i)].LoadFromObject(NewsCards(i / 12, i % 12));
        for (int i = 0; i < 4; ++i)
            m_notes[static_cast<size_t>(i)].LoadFromObject(MoneyNotes(i));
        for (int i = 0; i < 6; ++i)
            m_tokens[static_cast<size_t>(i)].LoadFromObject(Tokens(i));
        m_slots = basPosit::SpecialTexts;
        m_bands = basPosit::SideBands;
    }

    void PutBack() const
    {
        for (int i = 0; i < 28; ++i)
            Spaces(i).LoadFromObject(m_spaces[static_cast<size_t>(i)]);
        for (int i = 0; i < 4; ++i)
            Corners(i).LoadFromObject(m_corners[static_cast<size_t>(i)]);
        for (int i = 0; i < 24; ++i)
            NewsCards(i / 12, i % 12).LoadFromObject(m_cards[static_cast<size_t>(i)]);
        for (int i = 0; i < 4; ++i)
            MoneyNotes(i).LoadFromObject(m_notes[static_cast<size_t>(i)]);
        for (int i = 0; i < 6; ++i)
            Tokens(i).LoadFromObject(m_tokens[static_cast<size_t>(i)]);
        basPosit::SpecialTexts = m_slots;
        basPosit::SideBands = m_bands;
    }

private:
    std::array<C_Space, 28> m_spaces;
    std::array<C_Corner, 4> m_corners;
    std::array<C_News, 24> m_cards;
    std::array<C_Money, 4> m_notes;
    std::array<C_Token, 6> m_tokens;
    std::array<basPosit::SpecialTextSlot, 17> m_slots;
    std::array<basPosit::SideBand, 4> m_bands;
};

// ---------------------------------------------------------------------------
// Writing

// The game's lines in file order, without their line ends.
QStringList GameLines()
{
    using basQRIM::Quote;
    const platform::Version v = platform::AppVersion();
    const QString sep = QStringLiteral(", ");
    QStringList lines;
    lines.reserve(69);
    lines << Quote(kTypeMark) + sep + QString::number(v.major) + QLatin1Char('.') + QString::number(v.minor)
                 + QLatin1Char('.') + QString::number(v.revision) + sep + m_sGameName;
    const auto& slots = basPosit::SpecialTexts;
    lines << Quote(slots[1].Text) + sep + Quote(slots[2].Text) + sep + Quote(slots[3].Text);
    lines << Quote(slots[4].Text) + sep + Quote(slots[5].Text);
    for (int i = 0; i < 28; ++i)
        lines << Spaces(i).GetQuotedString();
    for (int i = 0; i < 4; ++i)
        lines << Corners(i).GetQuotedString();
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 12; ++c)
            lines << NewsCards(s, c).GetQuotedString();
    for (int i = 0; i < 4; ++i)
        lines << MoneyNotes(i).GetQuotedString();
    for (int i = 0; i < 6; ++i)
        lines << Tokens(i).GetQuotedString();
    return lines;
}

// What a write failure of line n (1-based) is reported as having been doing.
QString WriteStage(qsizetype n)
{
    switch (n) {
    case 1: return QStringLiteral("trying to print the header line");
    case 2: return QStringLiteral("trying to print the title line");
    case 3: return QStringLiteral("trying to print the 'News' line");
    default: return QStringLiteral("trying to print line number ") + QString::number(n);
    }
}

// Writes the game to sFile whole or not at all; a failure is reported in the
// game file's error box under the name sPath, and the old file stays. Once the
// new file is complete, beforeReplace (when set) runs just before the new
// file takes the old one's place; should it raise, nothing is replaced.
bool WriteGame(const QString& sPath, const QString& sFile, const std::function<void()>& beforeReplace)
{
    platform::SafeFile file(sFile);
    if (sFile.isEmpty() || QFileInfo(sFile).isDir() || !file.open(QIODevice::WriteOnly)) {
        ReportIOError(vb::DefaultDescription(OpenErrorNumber(sFile, true, file.error())), QStringLiteral("save"),
                      sPath, QStringLiteral("opening the file"));
        return false;
    }
    // The whole file is written in one go; the end of each line is kept to
    // tell which line a failed write stopped in.
    QByteArray bytes;
    std::vector<qsizetype> lineEnds;
    for (const QString& line : GameLines()) {
        bytes += (line + vbCrLf).toUtf8();
        lineEnds.push_back(bytes.size());
    }
    if (file.write(bytes) != bytes.size() || !file.finishWriting()) {
        const auto stopped = std::upper_bound(lineEnds.begin(), lineEnds.end(), file.writtenBytes());
        file.cancelWriting();
        ReportIOError(vb::DefaultDescription(vb::ErrDiskFull), QStringLiteral("save"), sPath,
                      stopped == lineEnds.end() ? QStringLiteral("closing the file")
                                                : WriteStage(stopped - lineEnds.begin() + 1));
        return false;
    }
    if (beforeReplace)
        beforeReplace();
    if (!file.commit()) {
        ReportIOError(vb::DefaultDescription(vb::ErrDiskFull), QStringLiteral("save"), sPath,
                      QStringLiteral("closing the file"));
        return false;
    }
    return true;
}

} // namespace

void SetWindow(Window window) { g_window = std::move(window); }

platform::CommonDialog& dlgCommon()
{
    if (!g_dialog)
        g_dialog = std::make_unique<platform::CommonDialog>();
    return *g_dialog;
}

bool ReportIOError(const QString& sError, const QString& sOperation, const QString& sPath, const QString& sStage)
{
    return Trap(kForm, QStringLiteral("ReportIOError"), ErrArgs(sError, sOperation, sPath, sStage), [&] {
        platform::MsgBox(QStringLiteral("The following error occurred while trying to ") + sOperation
                             + QStringLiteral(" the game ") + QStringLiteral("to the file named '") + sPath
                             + QStringLiteral("'.") + vbCrLf + vbCrLf + sError + vbCrLf + vbCrLf
                             + QStringLiteral("The problem occurred while ") + sStage + QStringLiteral(". ")
                             + QStringLiteral("The file was NOT successfully processed. "),
                         platform::vbCritical | platform::vbOKOnly);
        return true;
    });
}

bool GameLoad(QString& sPath, OnFailure eOnFailure)
{
    return Trap(kForm, QStringLiteral("GameLoad"), ErrArgs(sPath), [&] {
        basErrLog::ErrLogToFile(QStringLiteral("Load Game Named: ") + sPath, true, 0);
        const bool bAutoSaveCopy = IsAutoSaveCopy(sPath);
        basDraw::Draw_SetHdc(g_window.hDC ? g_window.hDC() : OwnDC());

        std::unique_ptr<KeptGame> kept;
        if (eOnFailure == OnFailure::KeepCurrentGame)
            kept = std::make_unique<KeptGame>();
        QString sOwnPath;
        try {
            const basCommon::FolderListingsKept listings;
            sOwnPath = ReadGame(sPath);
        } catch (const LoadFailure& failure) {
            if (kept)
                kept->PutBack();
            ReportIOError(failure.message, QStringLiteral("load"), sPath, failure.stage);
            return true;
        } catch (...) {
            // An error outside the reader's stages goes to the caller's trap,
            // with the game as it was when one was kept.
            if (kept)
                kept->PutBack();
            throw;
        }

        basPosit::SetSpecialTextStringsForPrinting();
        if (bAutoSaveCopy)
            sPath = GameOfAutoSave(sOwnPath);
        else
            SetSomethingChanged(false);
        return false;
    });
}

bool GameSave(const QString& sPath)
{
    return Trap(kForm, QStringLiteral("GameSave"), ErrArgs(sPath), [&] {
        if (!WriteGame(sPath, sPath, {}))
            return false;
        if (sPath == m_sGameName) {
            basCommon::WriteIniString(QStringLiteral("GameName"), m_sGameName);
            SetSomethingChanged(false);
        }
        return true;
    });
}

QString GetNewGameName()
{
    return Trap(kForm, QStringLiteral("GetNewGameName"), ErrArgs(), [&] {
        const QString games = GamesFolder();
        for (int16_t n = 1;; n = vb::CInt(n + 1.0)) {
            const QString candidate = games + QStringLiteral("Game") + QString::number(n) + QStringLiteral(".gam");
            if (!basCommon::DoesFileExist(candidate))
                return candidate;
        }
    });
}

bool BeginNewGame()
{
    return Trap(kForm, QStringLiteral("BeginNewGame"), ErrArgs(), [&] {
        const QString program = platform::ProgramFolder() + QLatin1Char('/');
        QString sTemplate = program + QStringLiteral("Default.dat");
        if (!basCommon::DoesFileExist(sTemplate))
            sTemplate = program + QStringLiteral("Default_US.dat");
        GameLoad(sTemplate);
        m_sGameName = GetNewGameName();
        CallHook(g_window.SetCaption);
        CallHook(g_window.Redraw);
        return false;
    });
}

bool SetNewGameName()
{
    return Trap(kForm, QStringLiteral("SetNewGameName"), ErrArgs(), [&] {
        platform::CommonDialog& dlg = dlgCommon();
        dlg.DialogTitle = QStringLiteral("Save Game Under New Name");
        const QString sName = GetNewGameName();
        QString sDrive, sDir, sBase, sExt;
        basCommon::FileNameFactor(sName, sDrive, sDir, sBase, sExt);
        dlg.InitDir = sDrive + sDir;
        dlg.FileName = sBase + QLatin1Char('.') + sExt;
        dlg.Filter = QStringLiteral("Game Files|*.gam|All Files|*.*");
        dlg.DefaultExt = QStringLiteral("gam");
        dlg.Flags = platform::cdlOFNOverwritePrompt | platform::cdlOFNHideReadOnly | platform::cdlOFNPathMustExist;
        dlg.CancelError = true;
        try {
            dlg.ShowSave();
        } catch (const vb::Error& e) {
            const QString sError = RaisedDescription(e);
            basErrLog::ErrSettled();
            if (e.Number() != vb::ErrDialogCancel)
                platform::MsgBox(QStringLiteral("The following error was encountered while processing the File Dialog: ")
                                     + vbCrLf + vbCrLf + sError + vbCrLf + vbCrLf
                                     + QStringLiteral("The game was NOT saved."),
                                 platform::vbExclamation | platform::vbOKOnly);
            return true;
        }
        m_sGameName = dlg.FileName;
        return false;
    });
}

void DeleteAutoSaveFiles()
{
    Trap(kForm, QStringLiteral("DeleteAutoSaveFiles"), ErrArgs(), [&] {
        if (!g_bAutoSaveArmed)
            return;
        DeleteWhenPresent(AutoSaveDat());
        DeleteWhenPresent(AutoSaveBak());
    });
}

void SetSomethingChanged(bool bChanged)
{
    Trap(kForm, QStringLiteral("SetSomethingChanged"), ErrArgs(bChanged), [&] {
        // A change is marked first, so that the question on leaving the game
        // is asked even when keeping its copy fails.
        if (bChanged)
            SomethingChanged = true;
        if (g_bAutoSaveArmed) {
            const QString dat = AutoSaveDat();
            const QString bak = AutoSaveBak();
            if (bChanged) {
                // At every moment one whole copy of the latest state, or of
                // the one before it, is on disk: the previous copy becomes the
                // backup only once the new one is written whole, and without
                // a previous copy the backup stays.
                const QString sDat = OnDisk(dat);
                WriteGame(dat, sDat, [&] {
                    if (QFileInfo(sDat).isFile() && !platform::RenameFile(sDat, OnDisk(bak)))
                        vb::Raise(vb::ErrPathFileAccess);
                });
            } else {
                DeleteWhenPresent(bak);
                DeleteWhenPresent(dat);
            }
        }
        SomethingChanged = bChanged;
    });
}

void RemoveStaleWriteFiles()
{
    Trap(kForm, QStringLiteral("RemoveStaleWriteFiles"), ErrArgs(), [&] {
        const QString games = basCommon::GetMyGamesDirectory(0);
        platform::RemoveStaleWriteFiles(games);
        // The last game may be kept in a folder of its own.
        QString sGame = basCommon::GetIniString(QStringLiteral("GameName"));
        const QString folder = QFileInfo(sGame).absolutePath();
        if (QDir::isAbsolutePath(sGame) && QDir(folder) != QDir(games))
            platform::RemoveStaleWriteFiles(folder);
    });
}

void ChooseGameAtStart()
{
    Trap(kForm, QStringLiteral("ChooseGameAtStart"), ErrArgs(), [&] {
        g_bAutoSaveArmed = true;
        // An autosave copy means the last run ended with unsaved changes.
        auto loadCopy = [](const QString& sPath, const QString& sNotice) {
            if (!basCommon::DoesFileExist(sPath))
                return false;
            platform::MsgBox(sNotice, platform::vbOKOnly);
            QString sGame = basCommon::MatchExistingPath(sPath);
            if (GameLoad(sGame))
                return false;
            m_sGameName = sGame;
            SomethingChanged = true;
            return true;
        };
        const bool bRestored =
            loadCopy(AutoSaveDat(), QStringLiteral("An Autosave version of a previous game has been found on your "
                                                   "disk. This game is being loaded."))
            || loadCopy(AutoSaveBak(), QStringLiteral("The backup of an autosave version of a previous game has been "
                                                      "found on your disk. This game is being loaded."));
        if (!bRestored) {
            m_sGameName = basCommon::GetIniString(QStringLiteral("GameName"));
            // A game that fails to load is given up like a missing one: what
            // a failed load left is no whole game, and saved it would not
            // load again.
            if (m_sGameName.isEmpty() || !basCommon::ResolveFullPath(m_sGameName) || GameLoad(m_sGameName))
                BeginNewGame();
        }
        CallHook(g_window.SetCaption);
    });
}

bool OpenGame(const QString& sPath)
{
    return Trap(kForm, QStringLiteral("OpenGame"), ErrArgs(sPath), [&] {
        QString sGame = sPath;
        if (GameLoad(sGame, OnFailure::KeepCurrentGame))
            return false;
        m_sGameName = sGame;
        CallHook(g_window.SetCaption);
        SetSomethingChanged(false);
        basCommon::WriteIniString(QStringLiteral("GameName"), m_sGameName);
        CallHook(g_window.Redraw);
        return true;
    });
}

void ResetForTest()
{
    m_sGameName.clear();
    SomethingChanged = false;
    g_window = Window{};
    g_dialog.reset();
    g_bAutoSaveArmed = false;
}

} // namespace GameFile
