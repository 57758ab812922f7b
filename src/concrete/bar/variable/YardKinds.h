// The yard definition that matches the kind of a source definition, tested in this order:
// a spring gives a variable spring, a ring a variable ring, a binder a variable binder, a
// spatial definition a variable spatial one, any other a plain yard definition.
#pragma once
#include <memory>
#include <string>

class MoRcBarDefinition;
class MoRcBarYardDefinition;

// A new yard definition (outside the database, without base link) from the source under the
// key. Rings and springs are built from the source's values (coordinate system, ends, the
// two-part text, value triple, short pair, shape code and number, name, diameter and the ring
// values; a spring also its directions and its pitch and part-length lists); the other kinds
// are copies of the source under the new key.
std::unique_ptr<MoRcBarYardDefinition> MakeYardOfKind(const MoRcBarDefinition& source, const wchar_t* itemKey);

// The source's two-part text joined again: first part, comma, second part; an absent part is
// the empty text.
std::wstring JoinedSteelText(const MoRcBarDefinition& source);
