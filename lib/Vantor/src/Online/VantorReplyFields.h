// Field readers over a reply's success data: the data split at a separator into fields, each read
// cut to the size its value may hold, so no server value is kept longer than its field.
#pragma once

#include <string>
#include <vector>

namespace vantor
{
namespace reply
{

//! Most rows a reply may announce; more are not kept.
constexpr int kMaxRows = 1024;

//! The fields of text split at sep (one empty field for an empty text).
std::vector<std::string> Split(const std::string& text, char sep);
//! Field index cut to chars characters; empty when absent.
std::string Field(const std::vector<std::string>& fields, size_t index, size_t chars);
//! Decimal values of field index; 0 when absent.
int IntField(const std::vector<std::string>& fields, size_t index);
double DoubleField(const std::vector<std::string>& fields, size_t index);
//! Number of sep characters in text.
int Count(const std::string& text, char sep);
//! A row count as announced, kept within 0 … kMaxRows.
int Rows(int announced);
//! A row count as announced, kept to the rows the reply holds: one a field from field first on,
//! an empty last field (after the closing '|') not counted.
int HeldRows(int announced, const std::vector<std::string>& fields, size_t first);
//! A stock avatar id (beginning with 's') gets "-" and its suffix, with every ':' made '@'; the
//! result is cut to chars characters.
std::string AvatarId(const std::string& id, const std::string& suffix, size_t chars);

} // namespace reply
} // namespace vantor
