#include "RowView.h"

#include "Database.h"

#include <libpq-fe.h>
#include <sqlite3.h>

namespace bde {

ServerAnswer::ServerAnswer(pg_result* result)
    : Answer(PQntuples(result), PQnfields(result)), m_result(result) {}

ServerAnswer::~ServerAnswer() {
    PQclear(m_result);
}

QVariant ServerAnswer::decode(int row, int column) const {
    return Database::serverValue(m_result, row, column);
}

FileAnswer::FileAnswer(int columns, int capacity) : Answer(0, columns), m_capacity(capacity) {
    m_cells.reserve(std::size_t(capacity) * std::size_t(columns));
    // Room for a few short texts a row, so a window's bytes seldom move.
    m_bytes.reserve(qsizetype(capacity) * columns * 8);
}

int FileAnswer::add(sqlite3_stmt* st, const int* columns) {
    return addRow(st, [columns](int c) { return columns[c]; });
}

int FileAnswer::add(sqlite3_stmt* st, int first) {
    return addRow(st, [first](int c) { return first + c; });
}

template <class Column> int FileAnswer::addRow(sqlite3_stmt* st, Column column) {
    for (int c = 0; c < m_columns; ++c) {
        const int i = column(c);
        Cell cell;
        cell.type = sqlite3_column_type(st, i);
        cell.size = 0;
        switch (cell.type) {
        case SQLITE_INTEGER:
            cell.integer = sqlite3_column_int64(st, i);
            break;
        case SQLITE_FLOAT:
            cell.real = sqlite3_column_double(st, i);
            break;
        case SQLITE_NULL:
            cell.integer = 0;
            break;
        default: {
            // Text is asked as text, so SQLite gives its UTF-8 whatever the column holds.
            const void* p =
                cell.type == SQLITE_BLOB ? sqlite3_column_blob(st, i) : sqlite3_column_text(st, i);
            cell.size = p ? sqlite3_column_bytes(st, i) : 0;
            cell.offset = m_bytes.size();
            m_bytes.append(static_cast<const char*>(p), cell.size);
            // No bytes for text only when SQLite could not give them: a null text, as a read gives then.
            if (!p && cell.type != SQLITE_BLOB) cell.type = SQLITE_NULL;
        }
        }
        m_cells.push_back(cell);
    }
    return m_rows++;
}

QVariant FileAnswer::decode(int row, int column) const {
    const Cell& c = m_cells[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)];
    switch (c.type) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(c.integer));
    case SQLITE_FLOAT:
        return QVariant(c.real);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        // An empty blob is a null byte array, as SQLite gives no bytes for it.
        return c.size == 0 ? QByteArray() : m_bytes.mid(c.offset, c.size);
    default:
        return QString::fromUtf8(m_bytes.constData() + c.offset, c.size);
    }
}

RowValues::operator QVector<QVariant>() const {
    if (!m_answer) return m_values;
    QVector<QVariant> out(m_count);
    for (int i = 0; i < m_count; ++i)
        out[i] = (*this)[i];
    return out;
}

void RowValues::resize(qsizetype n) {
    if (m_answer) {
        m_values = *this;
        m_answer.reset();
    }
    m_values.resize(n);
}

} // namespace bde
