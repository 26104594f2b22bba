#pragma once
#include <QByteArray>
#include <QVariant>
#include <QVector>
#include <cstddef>
#include <memory>
#include <vector>

struct pg_result;
struct sqlite3_stmt;

namespace bde {

// The rows of an answer kept in the engine's own form. A value is made from that form each time a field
// reads it (the forms the SQLite reads give): a window keeps no value per field of its rows, and a walk pays
// only for the fields it reads. Every row sharing the answer reads the same bytes.
class Answer {
public:
    Answer(int rows, int columns) : m_rows(rows), m_columns(columns) {}
    virtual ~Answer() = default;
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    // Never invalid: a blank is a null of its column's type.
    QVariant value(int row, int column) const {
        Q_ASSERT(row >= 0 && row < m_rows && column >= 0 && column < m_columns);
        return decode(row, column);
    }

protected:
    virtual QVariant decode(int row, int column) const = 0;
    int m_rows, m_columns;
};

// One answer of the server, kept as the text it came in.
class ServerAnswer : public Answer {
public:
    explicit ServerAnswer(pg_result* result); // takes it
    ~ServerAnswer() override;
    const pg_result* result() const { return m_result; }

private:
    QVariant decode(int row, int column) const override;
    pg_result* m_result;
};

// Rows read from a statement of the data file, laid out flat: a cell a column (its SQLite type, a number as
// it is, or where its bytes lie) and one buffer holding the text and blob bytes as SQLite gave them (text as
// its UTF-8), turned into a value only when a field reads it. Rows are added while the statement stands on
// them; room for `capacity` rows is made at once.
class FileAnswer : public Answer {
public:
    FileAnswer(int columns, int capacity);
    bool full() const { return m_rows >= m_capacity; }
    // Adds the row the statement stands on, its columns those named (in that order); gives its index.
    int add(sqlite3_stmt* statement, const int* columns);
    // The same for the columns from `first` on, in their order.
    int add(sqlite3_stmt* statement, int first);

private:
    template <class Column> int addRow(sqlite3_stmt* statement, Column column);
    QVariant decode(int row, int column) const override;
    struct Cell {
        int type;
        int size; // of text or blob bytes
        union {
            qint64 integer;
            double real;
            qsizetype offset; // in m_bytes
        };
    };
    int m_capacity;
    std::vector<Cell> m_cells;
    QByteArray m_bytes;
};

// The values of a row by field column: held as given, or read from an answer as they are asked.
class RowValues {
public:
    RowValues() = default;
    RowValues(QVector<QVariant> values) : m_values(std::move(values)) {}
    // Columns first .. first + count - 1 of the answer's row.
    RowValues(std::shared_ptr<const Answer> answer, int row, int first, int count)
        : m_answer(std::move(answer)), m_row(row), m_first(first), m_count(count) {}

    qsizetype size() const { return m_answer ? m_count : m_values.size(); }
    bool isEmpty() const { return size() == 0; }
    // Made from the answer's row at each read.
    QVariant operator[](qsizetype i) const {
        return m_answer ? m_answer->value(m_row, m_first + int(i)) : m_values[i];
    }
    QVariant at(qsizetype i) const {
        Q_ASSERT(i >= 0 && i < size());
        return (*this)[i];
    }
    QVariant value(qsizetype i) const { return i >= 0 && i < size() ? (*this)[i] : QVariant(); }
    // Where value i lies when the row holds its values; null when it is made from an answer at each read
    // (or past the row's end).
    const QVariant* held(qsizetype i) const {
        return !m_answer && i >= 0 && i < m_values.size() ? &m_values.at(i) : nullptr;
    }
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
    std::shared_ptr<const Answer> m_answer;
    int m_row = 0, m_first = 0, m_count = 0;
    QVector<QVariant> m_values;
};

// A row of a dataset as stored, for grids that show rows other than the current one.
struct RowView {
    qint64 id = 0;
    RowValues values; // by field column
};

} // namespace bde
