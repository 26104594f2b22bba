#pragma once
// The expressions of report controls and group bands: field references ("FIELD" or "DataSet.FIELD"),
// numbers, 'texts', + - * / and parentheses, the aggregates SUM, COUNT, AVERAGE, MAX and MIN over the
// rows printed, and PAGENUMBER, DATE and TIME. Sums are kept in ten-thousandths, so that amounts of
// cents add up exactly.
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace bde {
class Table;
}

namespace report {

// What an expression reads while the report runs.
struct ExprContext {
    std::function<bde::Table*(const QString& name)> dataSet; // "" is the report's own dataset
    int page = 0;
};

class Expression {
public:
    Expression();
    ~Expression();
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;

    // Throws report::ReportError with the position of a syntax error.
    static Expression Parse(const QString& text);

    bool IsEmpty() const { return !m_root; }
    bool HasAggregate() const;
    // The dataset an aggregate walks: that of the first field its argument names ("" for the report's).
    QString AggregateDataSet() const;

    QVariant Evaluate(const ExprContext& ctx) const;
    // Adds the current row to every aggregate of the expression.
    void Accumulate(const ExprContext& ctx);
    void Reset();

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};

class ReportError : public std::exception {
public:
    explicit ReportError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const char* what() const noexcept override { return m_utf8.constData(); }
    const QString& message() const { return m_message; }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A value as a control shows it: numbers through a FormatFloat mask (FloatToStr without one), dates
// through a FormatDateTime mask (dd/mm/yyyy without one), texts as they are.
QString FormatValue(const QVariant& value, const QString& mask);

} // namespace report
