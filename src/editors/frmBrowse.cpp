/*
 * A modal image-file chooser made of a combo of file-system roots, a list of the folders from the
 * current root down plus the current folder's subfolders, a list of the image files there, and a
 * preview of the chosen file. ShowForm fills the roots and picks one. LetDrive leads through
 * drvList_Change to LetDirPath, which refills the folder list and then, through dirList_Change,
 * the file list. The handlers share m_sDirPath, m_asFiles, m_iFilIndex and m_sChosenPath, and
 * m_bFilling keeps the list's own selection signal out while the code itself changes the list. OK
 * accepts only a selected file, and first copies a file from another file system into the games
 * folder.
 */
#include "editors/frmBrowse.h"

#include "forms/FormHelpers.h"
#include "forms/MainWindowControls.h"
#include "foundation/basAPI.h"
#include "foundation/basBMP.h"
#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "model/C_Image.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/SafeFile.h"
#include "platform/Surface.h"
#include "platform/vbrt.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>

using basErrLog::ErrArgs;
using basErrLog::Trap;
using basErrLog::TrapReport;
using vb::vbCrLf;

namespace {

const QString kForm = QStringLiteral("frmBrowse!");

// When set through SetVolumeRootForTest it replaces NativeVolumeRoot inside VolumeRoot; FillDrives
// and UsableDrive call NativeVolumeRoot directly and ignore it.
std::function<QString(const QString&)> g_volumeRoot;

// Returns the cleaned root of the file system that holds sPath, or '/' when QStorageInfo cannot
// tell. The walk up stops at a folder that exists or at the top, where absolutePath equals the
// path itself.
QString NativeVolumeRoot(const QString& sPath)
{
    QFileInfo fi(sPath);
    // The nearest folder that exists stands for a path that does not.
    while (!fi.exists() && fi.absolutePath() != fi.absoluteFilePath())
        fi = QFileInfo(fi.absolutePath());
    const QStorageInfo info(fi.absoluteFilePath());
    return info.isValid() ? QDir::cleanPath(info.rootPath()) : QStringLiteral("/");
}

QString GamesFolder() { return basCommon::GetMyGamesDirectory(0); }

// Copies a file whole or not at all: the target appears only when every
// byte was written. A full disk raises Disk full (61); a source that cannot
// be read File not found (53) or Path/File access error (75).
void CopyWhole(const QString& sSource, const QString& sTarget)
{
    QFile in(sSource);
    // Checked before opening, so a folder or a missing source raises File not found (53) rather
    // than an access error.
    if (!QFileInfo(sSource).isFile())
        vb::Raise(vb::ErrFileNotFound);
    if (!in.open(QIODevice::ReadOnly))
        vb::Raise(vb::ErrPathFileAccess);
    platform::SafeFile out(sTarget);
    // Drops the partly written target before raising; only a ResourceError from the device counts
    // as Disk full.
    auto fail = [&](QFileDevice::FileError error) {
        out.cancelWriting();
        vb::Raise(error == QFileDevice::ResourceError ? vb::ErrDiskFull : vb::ErrPathFileAccess);
    };
    if (!out.open(QIODevice::WriteOnly))
        fail(out.error());
    for (;;) {
        // Reads 64 KiB at a time. An empty chunk is either the end or a read failure, and
        // in.error() tells the two apart.
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty()) {
            if (in.error() != QFileDevice::NoError)
                fail(in.error());
            break;
        }
        // Fewer bytes written than were read counts as a failure.
        if (out.write(chunk) != chunk.size())
            fail(out.error());
    }
    if (!out.commit())
        fail(out.error());
}

} // namespace

// Gets the single shared form, with Form_Load given as its set-up step.
frmBrowse& frmBrowse::Instance()
{
    return FormHelpers::RunInstance<frmBrowse>::Get([](frmBrowse& f) { f.Form_Load(); });
}

void frmBrowse::ResetForTest() { FormHelpers::RunInstance<frmBrowse>::Reset(); }

frmBrowse::~frmBrowse() = default;

frmBrowse::frmBrowse()
{
    using FormHelpers::PlaceControl;
    // Sizes and places here use the same units that Redraw converts with PixelsX and PixelsY.
    FormHelpers::SetUpFixedDialog(*this, QStringLiteral("Image Browser"), 9975, 5880);
    // Closing the window acts as Cancel, so the given path comes back.
    CloseRequested = [this] { cmdCancel_Click(); };
    const QFont arial = FormHelpers::MakeFont(QStringLiteral("Arial"), 9, false);

    auto* lbl0 = new QLabel(QStringLiteral("File Name:"), this);
    lbl0->setFont(arial);
    PlaceControl(*lbl0, 240, 120, 1155, 255);
    lblFullFilePath = new QLabel(this);
    lblFullFilePath->setFont(arial);
    lblFullFilePath->setTextFormat(Qt::PlainText);
    PlaceControl(*lblFullFilePath, 1440, 120, 8415, 255);

    auto* lbl3 = new QLabel(QStringLiteral("Drives:"), this);
    PlaceControl(*lbl3, 240, 480, 1215, 255);
    drvList = new QComboBox(this);
    PlaceControl(*drvList, 240, 720, 4095, 315);
    // The combo's rows stay parallel to m_asDrives, because FillDrives and LetDrive add to both,
    // so a row index picks its root.
    connect(drvList, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < m_asDrives.size())
            LetDrive(m_asDrives[i]);
    });

    lblCurrentDirectory = new QLabel(this);
    lblCurrentDirectory->setTextFormat(Qt::PlainText);
    lblCurrentDirectory->setWordWrap(true);
    lblCurrentDirectory->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PlaceControl(*lblCurrentDirectory, 240, 1200, 4095, 495);

    dirList = new QListWidget(this);
    PlaceControl(*dirList, 240, 1680, 4095, 3870);
    // A folder opens on a double click (or Enter), as in a folder list.
    connect(dirList, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // m_asDirs is parallel to the rows. A folder that cannot be opened is reported by
        // TrapReport, and the current folder stays.
        const int row = dirList->row(item);
        if (row >= 0 && row < m_asDirs.size())
            TrapReport(kForm, QStringLiteral("dirList_DblClick"), ErrArgs(row),
                       [&] { LetDirPath(m_asDirs[row]); });
    });

    auto* lbl2 = new QLabel(QStringLiteral("File:"), this);
    PlaceControl(*lbl2, 4560, 480, 1215, 255);
    filList = new QListWidget(this);
    PlaceControl(*filList, 4560, 720, 3255, 4890);
    // The selected entry is the choice. The list's current entry alone is
    // not: a list that takes the focus without one makes its first entry
    // current, which chooses nothing.
    connect(filList, &QListWidget::itemSelectionChanged, this, [this] {
        // m_bFilling is set while FillFilList and LetFilListIndex change the list, so their own
        // selection changes do not reach filList_Click here.
        if (m_bFilling)
            return;
        const QList<QListWidgetItem*> selected = filList->selectedItems();
        // No selected entry gives -1, which filList_Click turns into the folder as the choice.
        m_iFilIndex = selected.isEmpty() ? -1 : filList->row(selected.front());
        filList_Click();
    });
    // A double click accepts the file as OK does.
    connect(filList, &QListWidget::itemDoubleClicked, this, [this] { filList_DblClick(); });

    shpBitMapArea = new QFrame(this);
    shpBitMapArea->setFrameShape(QFrame::Box);
    PlaceControl(*shpBitMapArea, 8040, 720, 1815, 1815);
    picBitMapArea = new PictureControl(this);
    PlaceControl(*picBitMapArea, 8040, 720, 1815, 1935);
    const int32_t back = 0xFFFFFF;
    picBitMapArea->LetBackColor(back);
    // The off-screen surface that Redraw paints and then copies into the picture control; Redraw
    // resizes it when the pixel size differs.
    m_picSurface = std::make_unique<platform::Surface>(picBitMapArea->width(), picBitMapArea->height());
    m_picSurface->LetBackColor(back);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    PlaceControl(*cmdOK, 8040, 4680, 1815, 375);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    PlaceControl(*cmdCancel, 8040, 5160, 1815, 375);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmBrowse::Form_Load()
{
    TrapReport(kForm, QStringLiteral("Form_Load"), ErrArgs(), [&] { FormHelpers::ShowEntireForm(*this); });
}

// ---- Rules ----------------------------------------------------------------

QString frmBrowse::FilePattern(int32_t iBitsPerPixel, bool bAllowWMF)
{
    // More than 8 bits per pixel adds JPEG and GIF. The trailing ';' in '*.bmp;' only yields an
    // empty pattern, which FillFilList drops through SkipEmptyParts.
    if (iBitsPerPixel > 8)
        return bAllowWMF ? QStringLiteral("*.bmp;*.wmf;*.jpg;*.gif") : QStringLiteral("*.bmp;*.jpg;*.gif");
    return bAllowWMF ? QStringLiteral("*.bmp;*.wmf") : QStringLiteral("*.bmp;");
}

QString frmBrowse::FolderOf(const QString& sPath)
{
    // Chops characters until the path ends in '/', '\' or ':' and keeps that separator:
    // 'C:\a\b.bmp' gives 'C:\a\', and a path without any separator gives an empty string.
    QString s = sPath;
    while (!s.isEmpty() && !s.endsWith(QLatin1Char('/')) && !s.endsWith(QLatin1Char('\\'))
           && !s.endsWith(QLatin1Char(':')))
        s.chop(1);
    return s;
}

QString frmBrowse::JoinPath(const QString& sFolder, const QString& sName)
{
    // Adds '/' only when sFolder lacks one, so root '/' and 'x.bmp' give '/x.bmp' and not
    // '//x.bmp'.
    if (sFolder.endsWith(QLatin1Char('/')))
        return sFolder + sName;
    return sFolder + QLatin1Char('/') + sName;
}

QString frmBrowse::FreeTargetName(const QString& sGamesFolder, const QString& sBase, const QString& sExt,
                                  int32_t& iCounter)
{
    // Tries base.ext, then base(1).ext, base(2).ext and so on until a name is free, leaving the
    // suffix number in iCounter. With sky.bmp and sky(1).bmp present it returns sky(2).bmp and
    // iCounter 2; an unused name gives 0.
    iCounter = 0;
    QString target = sGamesFolder + QLatin1Char('/') + sBase + QLatin1Char('.') + sExt;
    while (basCommon::DoesFileExist(target)) {
        ++iCounter;
        target = sGamesFolder + QLatin1Char('/') + sBase + QLatin1Char('(') + QString::number(iCounter)
                 + QStringLiteral(").") + sExt;
    }
    return target;
}

QString frmBrowse::VolumeRoot(const QString& sPath)
{
    return g_volumeRoot ? g_volumeRoot(sPath) : NativeVolumeRoot(sPath);
}

void frmBrowse::SetVolumeRootForTest(std::function<QString(const QString&)> f) { g_volumeRoot = std::move(f); }

// ---- Controls ---------------------------------------------------------------

void frmBrowse::FillDrives()
{
    // The games folder's file system first, then the others by their root.
    const QString games = NativeVolumeRoot(basCommon::GamesFolderPath());
    QStringList roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            roots << QDir::cleanPath(v.rootPath());
    roots.removeDuplicates();
    // Removed before the prepend, so the games root appears exactly once whether or not it was
    // among the mounted volumes.
    roots.removeAll(games);
    std::sort(roots.begin(), roots.end());
    roots.prepend(games);
    // m_asDrives keeps the same order as the combo rows added below.
    m_asDrives = roots;
    drvList->clear();
    for (const QString& r : roots) {
        const QString name = QStorageInfo(r).displayName();
        // A display name that is empty or equal to the root adds nothing; otherwise the row reads
        // 'root  [name]'.
        drvList->addItem(name.isEmpty() || name == r ? r : r + QStringLiteral("  [") + name + QLatin1Char(']'));
    }
}

void frmBrowse::LetDrive(const QString& sDrive)
{
    m_sDrive = sDrive;
    const int i = m_asDrives.indexOf(sDrive);
    // A root not yet listed is appended to both m_asDrives and the combo, which keeps them
    // parallel.
    if (i < 0) {
        m_asDrives << sDrive;
        drvList->addItem(sDrive);
    }
    drvList->setCurrentIndex(m_asDrives.indexOf(sDrive));
    // Runs even when the drive was already current, so the folder is reopened.
    drvList_Change();
}

void frmBrowse::LetDirPath(const QString& sPath)
{
    const QString path = QDir::cleanPath(sPath);
    const QFileInfo fi(path);
    // The checks come before any state changes, so an empty, missing or unreadable folder raises
    // Path not found or Path/File access error and leaves the current folder as it was.
    if (sPath.isEmpty() || !fi.isDir())
        vb::Raise(vb::ErrPathNotFound);
    if (!QDir(path).isReadable())
        vb::Raise(vb::ErrPathFileAccess);
    m_sDirPath = path;
    // Remembers this folder as the last one of its file system; drvList_Change reopens it on a
    // later switch back.
    m_lastFolderOfDrive[VolumeRoot(path)] = path;
    FillDirList();
    dirList_Change();
}

void frmBrowse::FillDirList()
{
    // The folders from the file system's root down to the current one, then
    // the current one's subfolders, each indented one step deeper.
    m_asDirs.clear();
    dirList->clear();
    QStringList chain;
    const QString root = VolumeRoot(m_sDirPath);
    // Walks up to the file system's root, or to the top when that root is never met. For example,
    // /home/u/games under root /home gives /home, /home/u and /home/u/games, indented 0, 2 and 4
    // spaces, with the subfolders at 6.
    for (QString p = m_sDirPath;; p = QFileInfo(p).absolutePath()) {
        chain.prepend(p);
        if (p == root || QFileInfo(p).absolutePath() == p)
            break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int depth = 0;
    for (const QString& p : chain) {
        // A root's file name is empty, so it is shown by its path.
        const QString name = QFileInfo(p).fileName().isEmpty() ? p : QFileInfo(p).fileName();
        dirList->addItem(new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name));
        m_asDirs << p;
        ++depth;
    }
    // Marks the current folder, which is the last of the chain and not a subfolder.
    dirList->setCurrentRow(static_cast<int>(m_asDirs.size()) - 1);
    const QStringList subs =
        QDir(m_sDirPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& s : subs) {
        dirList->addItem(new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + s));
        m_asDirs << JoinPath(m_sDirPath, s);
    }
}

void frmBrowse::FillFilList()
{
    // Set around the refill so that clearing the list does not reach filList_Click.
    m_bFilling = true;
    m_asFiles.clear();
    filList->clear();
    m_iFilIndex = -1;
    QStringList filters = m_sPattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // With no folder, or no pattern left after the split, the list stays empty.
    if (!m_sDirPath.isEmpty() && !filters.isEmpty()) {
        QDir dir(m_sDirPath);
        // The patterns match without regard to case (QDir's default), as
        // on the file systems the games come from.
        dir.setNameFilters(filters);
        m_asFiles = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    }
    filList->addItems(m_asFiles);
    // Leaves no entry current, to match m_iFilIndex -1.
    filList->setCurrentRow(-1);
    m_bFilling = false;
}

void frmBrowse::LetFilListIndex(int32_t i)
{
    // An index outside the files means no file. The row is set under m_bFilling, and filList_Click
    // then runs once here.
    m_iFilIndex = (i >= 0 && i < m_asFiles.size()) ? i : -1;
    m_bFilling = true;
    filList->setCurrentRow(m_iFilIndex);
    m_bFilling = false;
    filList_Click();
}

void frmBrowse::ShowChosenPath() { lblFullFilePath->setText(m_sChosenPath); }

const QImage& frmBrowse::Preview() const { return picBitMapArea->Image(); }

QString frmBrowse::UsableDrive() const { return NativeVolumeRoot(GamesFolder()); }

void frmBrowse::PointAtGamesFolder()
{
    const QString games = GamesFolder();
    m_sDrive = VolumeRoot(games);
    // m_sDrive is set directly, without LetDrive, so drvList_Change does not run. A root missing
    // from m_asDrives gives indexOf -1, which clears the combo's current row.
    drvList->setCurrentIndex(static_cast<int>(m_asDrives.indexOf(m_sDrive)));
    LetDirPath(games);
    lblCurrentDirectory->setText(games);
}

// ---- Handlers ---------------------------------------------------------------

QString frmBrowse::ShowForm(const QString& sFilePath, bool bAllowWMF)
{
    return Trap(kForm, QStringLiteral("ShowForm"), ErrArgs(sFilePath, bAllowWMF), [&] {
        // Kept so that Cancel, and OK on an unchanged choice, give it back.
        m_sGivenPath = sFilePath;
        m_bOK = false;
        try {
            FillDrives();
            // The file system of the given path, else of the program folder.
            const QString folder = FolderOf(sFilePath);
            const bool native = !sFilePath.isEmpty() && QFileInfo(folder).isDir();
            // LetDrive opens that drive's last folder or its root, and fills the files under the
            // previous pattern. The list is therefore filled again once m_sPattern is set.
            LetDrive(VolumeRoot(native ? folder : platform::ProgramFolder()));
            m_sPattern = FilePattern(basAPI::ScreenBitsPerPixel(0), bAllowWMF);
            FillFilList();
            if (sFilePath.isEmpty()) {
                LetDirPath(platform::ProgramFolder());
                LetFilListIndex(-1);
                m_sChosenPath.clear();
                lblFullFilePath->setText(QString());
            } else {
                LetDirPath(folder);
                lblCurrentDirectory->setText(folder);
                for (int32_t i = 0; i < m_asFiles.size(); ++i) {
                    // The given file is selected by a case-insensitive match of its full path; if
                    // nothing matches, no file is selected.
                    if (JoinPath(m_sDirPath, m_asFiles[i]).compare(sFilePath, Qt::CaseInsensitive) == 0) {
                        LetFilListIndex(i);
                        break;
                    }
                }
                // A given file that no longer exists is shown but not kept as the choice.
                m_sChosenPath = basCommon::DoesFileExist(sFilePath) ? sFilePath : QString();
                lblFullFilePath->setText(sFilePath);
            }
        } catch (const platform::ProgramEnded&) {
            // The end of the program passes through; any other error is reported and settled here.
            throw;
        } catch (...) {
            // A folder that is gone (as every folder of a game made on
            // another machine): the browser opens at the games folder.
            const vb::Error e = vb::CurrentAsError();
            basErrLog::ErrSettled();
            platform::MsgBox(QStringLiteral("The following error was encountered while attempting ")
                                 + QStringLiteral("to use file path '") + sFilePath + QStringLiteral("'.") + vbCrLf
                                 + vbCrLf + e.Description() + vbCrLf + vbCrLf
                                 + QStringLiteral("The system will use the application directory."),
                             platform::vbExclamation);
            PointAtGamesFolder();
        }
        Redraw();
        platform::ShowModal(*this);
        // After OK this is the chosen path, which CopyFileToRoot may have turned into the copy;
        // otherwise it is the given path.
        return m_bOK ? m_sChosenPath : m_sGivenPath;
    });
}

void frmBrowse::drvList_Change()
{
    TrapReport(kForm, QStringLiteral("drvList_Change"), ErrArgs(), [&] {
        const QString drive = m_sDrive;
        QString sMsg;
        try {
            const QStorageInfo info(drive);
            // A root that is not a folder, or a volume that is known but not ready, is raised as
            // Device unavailable.
            if (!QFileInfo(drive).isDir() || (info.isValid() && !info.isReady()))
                vb::Raise(vb::ErrDeviceUnavailable);
            const auto last = m_lastFolderOfDrive.find(drive);
            const bool lastUsable = last != m_lastFolderOfDrive.end() && QFileInfo(last->second).isDir();
            // Opens the drive's last folder when it still exists, else its root.
            LetDirPath(lastUsable ? last->second : drive);
        } catch (const platform::ProgramEnded&) {
            throw;
        } catch (...) {
            const vb::Error e = vb::CurrentAsError();
            basErrLog::ErrSettled();
            if (e.Number() == vb::ErrDeviceUnavailable)
                sMsg = QStringLiteral("No device can be found at disk drive '") + drive + QStringLiteral("'. ")
                       + QStringLiteral("If this is a drive for a removable disk, please be sure there is a disk "
                                        "in the drive. ")
                       + QStringLiteral("Otherwise, please try another disk drive.");
            else
                sMsg = QStringLiteral("The following error has occurred while attempting to use drive '") + drive
                       + QStringLiteral("'. ") + vbCrLf + vbCrLf + e.Description();
        }
        if (!sMsg.isEmpty()) {
            platform::MsgBox(sMsg);
            // Back to the games folder's drive, unless that is the one that
            // failed (which would ask again for ever).
            const QString usable = UsableDrive();
            if (usable != drive)
                LetDrive(usable);
        }
    });
}

void frmBrowse::dirList_Change()
{
    TrapReport(kForm, QStringLiteral("dirList_Change"), ErrArgs(), [&] {
        FillFilList();
        // The chosen path is the folder, so that OK without a file is refused.
        m_sChosenPath = m_sDirPath;
        ShowChosenPath();
        lblCurrentDirectory->setText(m_sDirPath);
    });
}

void frmBrowse::filList_Click()
{
    TrapReport(kForm, QStringLiteral("filList_Click"), ErrArgs(), [&] {
        // Only a chosen file redraws the preview; with no file, the preview keeps what it last
        // showed.
        if (m_iFilIndex >= 0) {
            m_sChosenPath = JoinPath(m_sDirPath, m_asFiles[m_iFilIndex]);
            Redraw();
        } else {
            m_sChosenPath = m_sDirPath;
        }
        ShowChosenPath();
    });
}

void frmBrowse::filList_DblClick() { cmdOK_Click(); }

void frmBrowse::Redraw()
{
    Trap(kForm, QStringLiteral("Redraw"), ErrArgs(), [&] {
        // Shows the busy cursor for the whole redraw.
        FormServices::HourglassWhile busy;
        platform::Surface& pic = *m_picSurface;
        pic.LetScaleMode(platform::vbPixels);
        const int32_t w = FormHelpers::PixelsX(1815);
        const int32_t h = FormHelpers::PixelsY(1935);
        // The surface is resized only when its pixel size differs from the picture area's.
        if (pic.WidthPx() != w || pic.HeightPx() != h)
            pic.Resize(w, h);
        pic.Cls();
        // A folder (the chosen path before a file is picked) shows nothing.
        if (!m_sChosenPath.isEmpty() && !QFileInfo(m_sChosenPath).isDir()) {
            if (basBMP::IsWMF(m_sChosenPath)) {
                pic.Cls();
                basBMP::BMP_DrawWMF(pic.hDC(), m_sChosenPath, m_vLastWarned, 2, 2, w - 5, h - 5);
            } else {
                C_Image image;
                image.Init(m_sChosenPath, QStringLiteral("Space"), -1);
                // Files that are not WMF are loaded through C_Image and centred over the whole
                // area.
                image.PaintPictureCentered(pic, 0, 0, w, h, -1);
            }
        }
        // The control gets the surface's image even when nothing was drawn, so a folder as the
        // choice clears the preview.
        picBitMapArea->SetImage(pic.Image());
    });
}

void frmBrowse::cmdOK_Click()
{
    TrapReport(kForm, QStringLiteral("cmdOK_Click"), ErrArgs(), [&] {
        // m_iFilIndex -1 means the chosen path is a folder, so OK is refused.
        if (m_iFilIndex < 0) {
            platform::MsgBox(QStringLiteral("Please select a file before clicking OK"));
            return;
        }
        // A failed copy leaves the dialog open with m_bOK false; hide ends the modal run.
        if (CopyFileToRoot()) {
            m_bOK = true;
            hide();
        }
    });
}

void frmBrowse::cmdCancel_Click()
{
    TrapReport(kForm, QStringLiteral("cmdCancel_Click"), ErrArgs(), [&] {
        // m_bOK stays false, so ShowForm returns the given path.
        m_sChosenPath = m_sGivenPath;
        hide();
    });
}

bool frmBrowse::CopyFileToRoot()
{
    return Trap(kForm, QStringLiteral("CopyFileToRoot"), ErrArgs(), [&] {
        const QString games = GamesFolder();
        // No copy is made when the choice is the given path or is already on the games folder's
        // file system, compared through VolumeRoot.
        if (m_sChosenPath == m_sGivenPath || VolumeRoot(m_sChosenPath) == VolumeRoot(games))
            return true;
        QString sDrive, sDir, sBase, sExt;
        basCommon::FileNameFactor(m_sChosenPath, sDrive, sDir, sBase, sExt);
        int32_t n = 0;
        // The copy goes into the games folder under a free name; n is the suffix number added, 0
        // for none.
        const QString target = FreeTargetName(games, sBase, sExt, n);
        try {
            CopyWhole(m_sChosenPath, target);
        } catch (const platform::ProgramEnded&) {
            throw;
        } catch (...) {
            const vb::Error e = vb::CurrentAsError();
            basErrLog::ErrSettled();
            if (e.Number() == vb::ErrDiskFull)
                platform::MsgBox(QStringLiteral("We are unable to process files because your disk is full.") + vbCrLf
                                     + vbCrLf + QStringLiteral("Please make some space on your disk and try again."),
                                 platform::vbInformation);
            else
                platform::MsgBox(QStringLiteral("The following error occurred while ")
                                     + QStringLiteral("attempting to copy the file ") + vbCrLf
                                     + QStringLiteral("named '") + m_sChosenPath + QStringLiteral("' to '") + target
                                     + QStringLiteral("'.") + vbCrLf + vbCrLf + e.Description() + vbCrLf + vbCrLf
                                     + QStringLiteral("Please correct this problem and try again."),
                                 platform::vbInformation);
            // The dialog stays open for another try.
            return false;
        }
        // From here the copy is the choice, both for ShowForm's result and for the label.
        m_sChosenPath = target;
        ShowChosenPath();
        QString note = QStringLiteral("This image was not on your primary local hard drive, ")
                       + QStringLiteral("so the system has copied it to your 'My Games' directory. ")
                       + QStringLiteral("Velmora will use the copy in case the original becomes unavailable.");
        // For example, sky.bmp copied as sky(2).bmp adds its new name to the note.
        if (n > 0)
            note += vbCrLf + vbCrLf + QStringLiteral("Because the file name was already in use, it has been renamed to '")
                    + sBase + QLatin1Char('(') + QString::number(n) + QStringLiteral(").") + sExt + QStringLiteral("'.");
        platform::MsgBox(note);
        return true;
    });
}
