#include "TestEnv.h"

#include "RecordingPrinter.h"

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "platform/App.h"
#include "platform/FolderLock.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

int32_t ScriptedMessageBoxes::Show(const QString& prompt, int32_t style, const QString& title)
{
    shown.push_back({prompt, style, title});
    if (answers.empty()) {
        if (!allowUnexpected)
            ADD_FAILURE() << "unexpected message box: " << prompt.toStdString();
        // The low four bits select the button set: yes-no kinds answer Yes, abort-retry-ignore
        // answers Abort, retry-cancel answers Retry, and anything else answers OK.
        switch (style & 0x0F) {
        case platform::vbYesNoCancel:
        case platform::vbYesNo: return platform::vbYes;
        case platform::vbAbortRetryIgnore: return platform::vbAbort;
        case platform::vbRetryCancel: return platform::vbRetry;
        default: return platform::vbOK;
        }
    }
    const int32_t a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> ScriptedDialogs::FileDialog(const platform::FileDialogRequest& request)
{
    fileRequests.push_back(request);
    if (files.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return std::nullopt;
    }
    // A nullopt entry cancels the dialog, but it is still consumed.
    const bool chosen = files.front().has_value();
    const QString path = chosen ? *files.front() : QString();
    files.pop_front();
    if (!chosen)
        return std::nullopt;
    return path;
}

bool ScriptedDialogs::FontDialog(platform::FontChoice& choice)
{
    // The choice is recorded as the caller passed it, before any queued answer overwrites it.
    fontRequests.push_back(choice);
    if (fonts.empty()) {
        ADD_FAILURE() << "unexpected font dialog";
        return false;
    }
    auto f = fonts.front();
    fonts.pop_front();
    if (!f)
        return false;
    choice = *f;
    return true;
}

// The printer is never touched; the queued bool alone decides the answer.
bool ScriptedDialogs::PrinterDialog(QPrinter&)
{
    if (printers.empty()) {
        ADD_FAILURE() << "unexpected printer dialog";
        return false;
    }
    const bool ok = printers.front();
    printers.pop_front();
    return ok;
}

void ScriptedModals::Run(QDialog& dialog)
{
    shown.push_back(&dialog);
    if (actions.empty()) {
        ADD_FAILURE() << "unexpected modal dialog: " << dialog.windowTitle().toStdString();
        return;
    }
    // The action is taken off the queue before it runs, so a modal it opens takes the next queued
    // action.
    auto action = std::move(actions.front());
    actions.pop_front();
    action(dialog);
}

namespace {
std::vector<std::function<void()>>& Hooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
} // namespace

void AddResetHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

void ResetModuleState()
{
    platform::ReleaseFolderLock();
    basErrLog::ResetForTest();
    basCommon::ResetForTest();
    basQRIM::ResetStartUpValuesForTest();
    ResetPrintingState();
    // Registered hooks run after the built-in resets, in registration order, and are never
    // removed.
    for (auto& h : Hooks())
        h();
}

void VelmoraTest::SetUp()
{
    m_docs = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<QTemporaryDir>();
    // A failed assertion returns from SetUp early, before any service is installed.
    ASSERT_TRUE(m_docs->isValid() && m_program->isValid());
    platform::SetEndThrows(true);
    platform::SetExeName(QStringLiteral("velmora"));
    platform::SetDocumentsFolder(m_docs->path());
    platform::SetProgramFolder(m_program->path());
    platform::ScreenInfo screen;
    platform::SetScreen(screen);
    platform::SetMessageBoxService(&boxes);
    platform::SetCommonDialogService(&dialogs);
    // These lambdas capture this, so TearDown clears them before the fixture goes away.
    platform::SetModalRunner([this](QDialog& d) { modals.Run(d); });
    platform::SetSleepHook([this](int32_t ms) { sleeps.push_back(ms); });
    ResetModuleState();
}

void VelmoraTest::TearDown()
{
    platform::SetMessageBoxService(nullptr);
    platform::SetCommonDialogService(nullptr);
    // Tests may set the file fault hook themselves, so it is cleared here even though SetUp never
    // sets it.
    platform::SetFileFaultHook(nullptr);
    platform::SetModalRunner(nullptr);
    platform::SetSleepHook(nullptr);
    ResetModuleState();
}

QString VelmoraTest::DocumentsFolder() const { return m_docs->path(); }
QString VelmoraTest::GamesFolder() const
{
    const QString p = m_docs->path() + QStringLiteral("/My Games");
    // The folder is made on each call, and calling again when it already exists is harmless.
    QDir().mkpath(p);
    return p;
}
QString VelmoraTest::ProgramFolder() const { return m_program->path(); }

QString VelmoraTest::WriteFile(const QString& path, const QByteArray& content) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed open is recorded as a non-fatal failure, and the path is still returned.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
    return path;
}

QString VelmoraTest::ReadLog() const
{
    QFile f(basErrLog::LogPath());
    // An empty log path or an unreadable file gives an empty string.
    if (basErrLog::LogPath().isEmpty() || !f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

} // namespace testsupport
