#pragma once
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

struct pg_result;

namespace bde {

// One answer of the server, kept as the text it came in. Each value is turned into its stored form (the
// forms the SQLite reads give) when first read, and kept: every row sharing the answer sees that one value.
// Most rows a walk passes have few of their fields read, or none.
class ServerAnswer {
public:
    explicit ServerAnswer(pg_result* result); // takes it
    ~ServerAnswer();
    ServerAnswer(const ServerAnswer&) = delete;
    ServerAnswer& operator=(const ServerAnswer&) = delete;
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    const pg_result* result() const { return m_result; }
    const QVariant& value(int row, int column) const;

private:
    pg_result* m_result;
    int m_rows, m_columns;
    mutable std::vector<QVariant> m_values; // by row, then column; invalid until read
};

// The values of a row by field column: held as given, or read from a server's answer as they are asked.
class RowValues {
public:
    RowValues() = default;
    RowValues(QVector<QVariant> values) : m_values(std::move(values)) {}
    // Columns first .. first + count - 1 of the answer's row.
    RowValues(std::shared_ptr<const ServerAnswer> answer, int row, int first, int count)
        : m_answer(std::move(answer)), m_row(row), m_first(first), m_count(count) {}

    qsizetype size() const { return m_answer ? m_count : m_values.size(); }
    bool isEmpty() const { return size() == 0; }
    const QVariant& operator[](qsizetype i) const {
        return m_answer ? m_answer->value(m_row, m_first + int(i)) : m_values[i];
    }
    const QVariant& at(qsizetype i) const {
        Q_ASSERT(i >= 0 && i < size());
        return (*this)[i];
    }
    QVariant value(qsizetype i) const { return i >= 0 && i < size() ? (*this)[i] : QVariant(); }
    // Every value, read.
    operator QVector<QVariant>() const;
    bool operator==(const RowValues& other) const {
        if (size() != other.size()) return false;
        for (qsizetype i = 0; i < size(); ++i)
            if ((*this)[i] != other[i]) return false;
        return true;
    }
    void resize(qsizetype n);

private:
    std::shared_ptr<const ServerAnswer> m_answer;
    int m_row = 0, m_first = 0, m_count = 0;
    QVector<QVariant> m_values;
};

// A row of a dataset as stored, for grids that show rows other than the current one.
struct RowView {
    qint64 id = 0;
    RowValues values; // by field column
};

} // namespace bde
