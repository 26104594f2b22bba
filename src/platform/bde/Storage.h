#pragma once
// How field values are kept in the database, and the conversions between that form, the values a program
// assigns and the text (AsString) form.
//
// Stored forms, by field type:
//   Alpha            TEXT, trailing blanks removed, cut to the field's width in characters;
//                    blank ("" or only blanks) is NULL and reads back as "".
//   Memo             TEXT as given; blank is NULL.
//   Number, Money    REAL.
//   BCD              REAL rounded (half away from zero) to `size` decimals, 2 when size is 0.
//   Short, LongInt,
//   AutoInc          INTEGER (qlonglong).
//   Logical          INTEGER 0/1 (qlonglong).
//   Date             TEXT "yyyy-mm-dd".
//   Time             TEXT "hh:mm:ss".
//   DateTime         TEXT "yyyy-mm-ddThh:mm:ss".
//   Graphic, Blob    BLOB.
// NULL stays NULL: a Number NULL is not 0. Empty text is NULL for every type.
//
// Text a program assigns is read in the system's forms: dates "dd/mm/yyyy" (also "d/m/yyyy", "dd/mm/yy" and
// "yyyy-mm-dd"), times "hh:mm[:ss]", date-times "<date> <time>", numbers with a decimal comma (a dot is
// accepted when there is no comma), logicals "Verdadeiro"/"Falso"/"True"/"False" in any case.
//
// Messages of toStorage (%1 the value as given, %2 the field's name):
//   "'%1' não é um valor válido para o campo %2"          numbers, blobs, values of an unusable type
//   "'%1' não é um valor inteiro válido para o campo %2"  Short, LongInt, AutoInc
//   "'%1' está fora da faixa do campo %2"                 integers beyond the type's range
//   "'%1' não é uma data válida para o campo %2"          Date, DateTime
//   "'%1' não é uma hora válida para o campo %2"          Time
//   "'%1' não é um valor lógico válido para o campo %2"   Logical
#include "Schema.h"

#include <QString>
#include <QVariant>

namespace bde {

// What a program assigns (QString in the system's text forms, QDate, QTime, QDateTime, double, int,
// qlonglong, bool, QByteArray, or a null/invalid QVariant) in the field's stored form. An unconvertible
// value gives a null QVariant and, when error is given, one of the messages above.
QVariant toStorage(const FieldDef& def, const QVariant& v, QString* error = nullptr);

// The stored form as the program reads it: QString (Alpha, Memo), double (Number, Money, BCD), int (Short,
// LongInt, AutoInc), bool, QDate, QTime, QDateTime, QByteArray (Graphic, Blob). NULL gives a null QVariant
// of that type, so a caller can tell the type and decide how to show a blank.
QVariant fromStorage(const FieldDef& def, const QVariant& stored);

// The AsString form: Alpha and Memo as they are; numbers shortest with a decimal comma; integers in decimal;
// Date "dd/mm/yyyy"; Time "hh:mm:ss"; DateTime "dd/mm/yyyy hh:mm:ss"; Logical "Verdadeiro"/"Falso";
// blobs byte for byte (Latin-1); NULL "".
QString storageText(const FieldDef& def, const QVariant& stored);

// The column type of a field in CREATE TABLE: "TEXT", "REAL", "INTEGER" or "BLOB".
QString sqlColumnType(FieldType t);

} // namespace bde
