/*
 * Keeps every element in fixed tables of owning pointers, one table per element kind. At checks
 * the index and creates the object on its first use. Clear drops every object, so the next access
 * starts from a new default object.
 */
#include "model/ModelTables.h"

#include "platform/vbrt.h"

#include <array>
#include <memory>

namespace basPosit {
namespace {

template <class T, size_t N> class Table {
public:
    T& At(int32_t i)
    {
        if (i < 0 || static_cast<size_t>(i) >= N)
            vb::Raise(vb::ErrSubscript);
        auto& slot = m_items[static_cast<size_t>(i)];
        if (!slot)
            slot = std::make_unique<T>();
        return *slot;
    }
    void Clear()
    {
        for (auto& slot : m_items)
            slot.reset();
    }

private:
    std::array<std::unique_ptr<T>, N> m_items;
};

Table<C_Space, 28> g_spaces;
Table<C_Corner, 4> g_corners;
Table<C_News, 24> g_newsCards;
Table<C_Money, 4> g_moneyNotes;
Table<C_Token, 6> g_tokens;

} // namespace

C_Space& Spaces(int32_t i) { return g_spaces.At(i); }
C_Corner& Corners(int32_t i) { return g_corners.At(i); }

C_News& NewsCards(int32_t iSet, int32_t i)
{
    if (iSet < 0 || iSet > 1 || i < 0 || i > 11)
        vb::Raise(vb::ErrSubscript);
    // The two sets of twelve share one table of 24, so set 1, card 3 is slot 15.
    return g_newsCards.At(iSet * 12 + i);
}

C_Money& MoneyNotes(int32_t i) { return g_moneyNotes.At(i); }
C_Token& Tokens(int32_t i) { return g_tokens.At(i); }

void ResetModelTablesForTest()
{
    g_spaces.Clear();
    g_corners.Clear();
    g_newsCards.Clear();
    g_moneyNotes.Clear();
    g_tokens.Clear();
}

} // namespace basPosit
