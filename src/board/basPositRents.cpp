// The rent table file: prices, rents, mortgage values and labels of the 28
// side spaces, read from the program folder at every rebuild of the board.

#include "board/basPosit.h"

#include "foundation/basCommon.h"
#include "foundation/basErrLog.h"
#include "foundation/basQRIM.h"
#include "model/ModelTables.h"
#include "platform/App.h"
#include "platform/FileStamp.h"
#include "platform/Gdi.h"
#include "platform/MsgBox.h"
#include "platform/ProfileFile.h"
#include "platform/vbrt.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <optional>

namespace basPosit {

namespace {

const QString kModule = QStringLiteral("basPosit!");

// Reads a text field by field as comma-separated values: a field ends at a
// comma or a line end; blanks around it are skipped; a field may be enclosed
// in double quotes (which may hold commas), and whatever follows the closing
// quote up to the field's end is dropped. Empty lines before a field that
// starts a line are skipped.
class FieldReader {
public:
    explicit FieldReader(const QString& text) : m_text(text) {}

    // True when nothing but blanks and line ends is left.
    bool AtEnd()
    {
        SkipBlanks(true);
        return m_pos >= m_text.size();
    }

    // The next field; raises "Input past end of file" when none is left.
    QString Next()
    {
        SkipBlanks(m_atLineStart);
        if (m_pos >= m_text.size())
            vb::Raise(vb::ErrInputPastEnd);
        QString field;
        if (m_text[m_pos] == QLatin1Char('"')) {
            const qsizetype close = m_text.indexOf(QLatin1Char('"'), m_pos + 1);
            const qsizetype end = close < 0 ? m_text.size() : close;
            field = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = close < 0 ? m_text.size() : close + 1;
            while (m_pos < m_text.size() && !IsTerminator(m_text[m_pos]))
                ++m_pos;
        } else {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && !IsTerminator(m_text[m_pos]))
                ++m_pos;
            field = m_text.mid(start, m_pos - start).trimmed();
        }
        ConsumeTerminator();
        return field;
    }

    // The next field as a 16-bit whole number: an empty field is 0, a field
    // that is not a number raises "Type mismatch", one out of range "Overflow".
    int16_t NextInteger()
    {
        const QString field = Next();
        if (field.isEmpty())
            return 0;
        double v = 0;
        if (!vb::IsNumeric(field, &v))
            vb::Raise(vb::ErrTypeMismatch);
        return vb::CInt(v);
    }

private:
    static bool IsTerminator(QChar c)
    {
        return c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    }
    static bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

    void SkipBlanks(bool bLineEndsToo)
    {
        while (m_pos < m_text.size()
               && (IsBlank(m_text[m_pos])
                   || (bLineEndsToo && (m_text[m_pos] == QLatin1Char('\r') || m_text[m_pos] == QLatin1Char('\n')))))
            ++m_pos;
    }

    void ConsumeTerminator()
    {
        m_atLineStart = false;
        if (m_pos >= m_text.size())
            return;
        const QChar c = m_text[m_pos++];
        if (c == QLatin1Char(',')) {
            return;
        }
        m_atLineStart = true;
        if (c == QLatin1Char('\r') && m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\n'))
            ++m_pos;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    bool m_atLineStart = true;
};

const QString kReinstall = QStringLiteral("To correct this problem, you may have to reinstall the software. ");

// Shows a critical message and ends the program at once.
[[noreturn]] void EndWithMessage(const QString& sMessage)
{
    platform::MsgBox(sMessage, platform::vbCritical | platform::vbOKOnly);
    platform::EndProgram();
}

} // namespace

RentReadResult ParseRentRows(const QString& text, bool bFiveRents,
                             const std::function<void(int16_t, const RentRow&)>& store)
{
    FieldReader reader(text);
    RentReadResult result;
    int16_t r = 0;
    while (r <= 27 && !reader.AtEnd()) {
        RentRow row;
        int16_t rowNo = 0;
        try {
            rowNo = reader.NextInteger();
            row.Value = reader.NextInteger();
            row.Rent1 = reader.NextInteger();
            row.Rent2 = reader.NextInteger();
            row.Rent3 = reader.NextInteger();
            row.Rent4 = reader.NextInteger();
            if (bFiveRents)
                row.Rent5 = reader.NextInteger();
            row.Mortgage = reader.NextInteger();
            row.Label = reader.Next();
        } catch (const vb::Error& e) {
            result.outcome = RentReadResult::ReadFailed;
            result.row = r;
            result.errorNumber = e.Number();
            result.errorText = e.Description();
            return result;
        }
        if (rowNo != r) {
            result.outcome = RentReadResult::RowMissing;
            result.row = r;
            return result;
        }
        store(r, row);
        ++r;
    }
    result.row = r;
    if (r != 28)
        result.outcome = RentReadResult::RowMissing;
    return result;
}

QString FormatPrice(int32_t lValue)
{
    return vb::FormatGrouped(lValue, QStringLiteral("$"));
}

namespace {
// The rent table as last read, with the stamp of its file.
struct ReadTable {
    QString sPath;
    platform::FileStamp stamp;
    bool bFiveRents = false;
    std::array<RentRow, 28> rows;
};
std::optional<ReadTable>& LastTable()
{
    static std::optional<ReadTable> last;
    return last;
}
} // namespace

void PosForgetCaches()
{
    LastTable().reset();
    C_Image::ForgetDecodedPictures();
    platform::gdi::ForgetRealisedFonts();
    for (int16_t i = 0; i < 28; ++i)
        Spaces(i).Image().ForgetThumbnailCopy();
    for (int16_t i = 0; i < 4; ++i)
        Corners(i).Image().ForgetThumbnailCopy();
}

void ReadRents()
{
    basErrLog::Trap(kModule, QStringLiteral("ReadRents"), basErrLog::ErrArgs(), [] {
        const QString folder = platform::ProgramFolder();
        QString sPath = folder + QStringLiteral("/Rents.dat");
        if (!basCommon::DoesFileExist(sPath))
            sPath = folder + QStringLiteral("/Rents_US.dat");

        // The rows of the file as last read, while it is unchanged.
        const QString found = basCommon::MatchExistingPath(sPath);
        const bool bFiveRents = basQRIM::GameVersion == QStringLiteral("8");
        const auto store = [](int16_t r, const RentRow& row) {
            RentTable[static_cast<size_t>(r)] = row;
            if (r % 7 != 3)
                Spaces(r).Cost = FormatPrice(row.Value);
        };
        std::optional<ReadTable>& last = LastTable();
        const platform::FileStamp stamp = platform::StampOf(found);
        if (last && stamp.exists && last->sPath == found && last->stamp == stamp && last->bFiveRents == bFiveRents) {
            for (int16_t r = 0; r < 28; ++r)
                store(r, last->rows[static_cast<size_t>(r)]);
            return;
        }
        last.reset();

        // Open and read the whole file; a file that cannot be opened or read
        // gets the open failure message.
        QString text;
        {
            QFile file(found.isEmpty() ? sPath : found);
            int32_t lError = 0;
            if (found.isEmpty() || !QFileInfo(found).isFile())
                lError = vb::ErrFileNotFound;
            else if (!file.open(QIODevice::ReadOnly))
                lError = vb::ErrPathFileAccess;
            QByteArray bytes;
            if (lError == 0) {
                bytes = file.readAll();
                if (file.error() != QFileDevice::NoError)
                    lError = vb::ErrDeviceIO;
            }
            if (lError != 0)
                EndWithMessage(QStringLiteral("Unable to locate the file named '") + sPath + QStringLiteral(" '. ")
                               + QStringLiteral("The following error was reported: ") + vb::vbCrLf
                               + vb::DefaultDescription(lError) + vb::vbCrLf + vb::vbCrLf
                               + QStringLiteral("Since we cannot get the rent values without this file, the program "
                                                "is being terminated. ")
                               + kReinstall);
            text = platform::DecodeText(bytes);
        }

        ReadTable table{found, stamp, bFiveRents, {}};
        const RentReadResult result = ParseRentRows(text, bFiveRents, [&](int16_t r, const RentRow& row) {
            store(r, row);
            table.rows[static_cast<size_t>(r)] = row;
        });

        switch (result.outcome) {
        case RentReadResult::Complete:
            if (stamp.exists)
                last = std::move(table);
            break;
        case RentReadResult::ReadFailed:
            EndWithMessage(QStringLiteral("The following error was encountered trying to read the file named '")
                           + sPath + QStringLiteral(" '. ") + vb::vbCrLf + result.errorText + vb::vbCrLf + vb::vbCrLf
                           + QStringLiteral("Since we cannot get the rent values without this file, the program is "
                                            "being terminated. ")
                           + kReinstall);
        case RentReadResult::RowMissing:
            EndWithMessage(QStringLiteral("Row #") + QString::number(result.row)
                           + QStringLiteral(" was not found where expected in the file named '") + sPath
                           + QStringLiteral("'. ")
                           + QStringLiteral("Since we cannot get the rent values, the program is being terminated. ")
                           + kReinstall);
        }
    });
}

} // namespace basPosit
