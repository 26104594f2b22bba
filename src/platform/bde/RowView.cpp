#include "RowView.h"

#include "Database.h"

#include <libpq-fe.h>

namespace bde {

ServerAnswer::ServerAnswer(pg_result* result)
    : m_result(result), m_rows(PQntuples(result)), m_columns(PQnfields(result)),
      m_values(std::size_t(m_rows) * std::size_t(m_columns)) {}

ServerAnswer::~ServerAnswer() {
    PQclear(m_result);
}

const QVariant& ServerAnswer::value(int row, int column) const {
    Q_ASSERT(row >= 0 && row < m_rows && column >= 0 && column < m_columns);
    QVariant& v = m_values[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)];
    // A value read is never invalid: a blank is a null of its column's type.
    if (!v.isValid()) v = Database::serverValue(m_result, row, column);
    return v;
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
