// Fuzz target of the rent table reader: any bytes, decoded as the file is,
// read in both row shapes. Every outcome must be a complete table, a row that
// could not be read, or a row not where expected; never a crash.

#include "board/basPosit.h"
#include "platform/ProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        platform::DecodeText(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const bool bFiveRents : {true, false}) {
        int16_t expected = 0;
        const basPosit::RentReadResult result =
            basPosit::ParseRentRows(text, bFiveRents, [&](int16_t r, const basPosit::RentRow& row) {
                // Rows arrive in order, each with its own number, and the
                // other editions never get a fifth rent.
                if (r != expected++ || (!bFiveRents && row.Rent5 != 0))
                    std::abort();
            });
        if (result.row < 0 || result.row > 28 || result.row != expected)
            std::abort();
        if ((result.outcome == basPosit::RentReadResult::Complete) != (expected == 28))
            std::abort();
    }
    return 0;
}
