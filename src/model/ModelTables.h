#pragma once
// The model tables of the game: every element object lives here for the whole
// run, is created on its first use and is only ever overwritten in place.
// An index outside a table's bounds raises Subscript out of range (9).

#include "model/C_Corner.h"
#include "model/C_Money.h"
#include "model/C_News.h"
#include "model/C_Space.h"
#include "model/C_Token.h"

#include <cstdint>

namespace basPosit {

C_Space& Spaces(int32_t i);                   // 0 to 27
C_Corner& Corners(int32_t i);                 // 0 Start, 1 Lose Turn, 2 Free Space, 3 Fate!
C_News& NewsCards(int32_t iSet, int32_t i);   // set 0 Good News, 1 Bad News; cards 0 to 11
C_Money& MoneyNotes(int32_t i);               // 0 to 3: the notes 100, 500, 1000, 5000
C_Token& Tokens(int32_t i);                   // 0 to 5

// Forgets every element (tests).
void ResetModelTablesForTest();

} // namespace basPosit
