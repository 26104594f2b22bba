/*
 * Parses a report expression into a tree of nodes and evaluates it against the current rows of the
 * datasets. The parser descends by precedence, from sums to products to signs to single operands,
 * and throws ReportError at the first thing it cannot read. Aggregates keep their running totals
 * inside their own nodes, so a caller feeds them once per row with Accumulate, reads them with
 * Evaluate and clears them with Reset before a new group. FormatValue then turns a result into the
 * text shown.
 */
#include "Expression.h"

#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/win/Clock.h"

#include <QHash>
#include <QMetaType>
#include <cmath>
#include <limits>

namespace report {

namespace exprnodes {
enum class NodeKind { Number, Text, Field, Binary, Negate, Aggregate, PageNumber, Date, Time };
enum class AggKind { Sum, Count, Average, Max, Min };
} // namespace exprnodes
using exprnodes::AggKind;
using exprnodes::NodeKind;

namespace {

// Tells whether '+' adds or joins, and whether a mask is a number mask. The stored type decides,
// so a text such as "12" is not a number here, nor is a Bool.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Rounds to the nearest ten-thousandth, halves away from zero. Ten rows of 0.1 add 1000 each and
// give 10000, exactly 1.0, where adding the doubles would give 0.9999999999999999.
qint64 toTenThousandths(double v) {
    return qint64(std::llround(v * 10000.0));
}

} // namespace

// One struct serves all the kinds, and kind tells which members count. Negate uses left alone; an
// aggregate keeps its argument in left, which is null for a COUNT without one.
struct Expression::Node {
    NodeKind kind = NodeKind::Number;
    double number = 0;
    QString text;    // Text; Field: the field name
    QString dataSet; // Field: the dataset named before the dot
    QChar op;        // Binary
    std::unique_ptr<Node> left, right;
    // Aggregate
    AggKind agg = AggKind::Sum;
    qint64 sum = 0; // ten-thousandths
    qint64 count = 0;
    // The largest or smallest value so far, meaningful once hasExtreme is set.
    double extreme = 0;
    bool hasExtreme = false;

    // Computes the value from the leaves up without changing any total, so it can be called
    // repeatedly between rows. An unknown dataset or field throws, whereas a closed or empty table
    // gives a null value.
    QVariant evaluate(const ExprContext& ctx) const {
        switch (kind) {
        case NodeKind::Number:
            return number;
        case NodeKind::Text:
            return text;
        case NodeKind::Field: {
            bde::Table* t = ctx.dataSet ? ctx.dataSet(dataSet) : nullptr;
            if (!t) throw ReportError(QStringLiteral("Dataset '%1' not found.").arg(dataSet));
            bde::Field* f = t->FindField(text);
            if (!f) throw ReportError(QStringLiteral("Field '%1' not found.").arg(text));
            if (!t->Active() || t->IsEmpty()) return {};
            return f->Value();
        }
        case NodeKind::Negate: {
            const QVariant v = left->evaluate(ctx);
            // Null stays null, so a missing value prints as nothing and not as zero.
            return v.isNull() ? QVariant() : QVariant(-v.toDouble());
        }
        case NodeKind::Binary: {
            const QVariant a = left->evaluate(ctx), b = right->evaluate(ctx);
            // Texts are joined when neither side is a number and at least one is not null: 'A' +
            // 'B' gives "AB". One number is enough to make it a sum, so '12' + 3 gives 15. Two
            // nulls also go on to the arithmetic and give 0.
            if (op == QLatin1Char('+') && !isNumber(a) && !isNumber(b) && (!a.isNull() || !b.isNull()))
                return a.toString() + b.toString();
            const double x = a.toDouble(), y = b.toDouble();
            switch (op.unicode()) {
            case '+':
                return x + y;
            case '-':
                return x - y;
            case '*':
                return x * y;
            default:
                // Dividing by zero gives 0, so a ratio over an empty total prints a number instead
                // of infinity.
                return y == 0 ? QVariant(0.0) : QVariant(x / y);
            }
        }
        case NodeKind::Aggregate:
            switch (agg) {
            case AggKind::Sum:
                return double(sum) / 10000.0;
            case AggKind::Count:
                return double(count);
            case AggKind::Average:
                // Null rows are in the count and add zero to the sum: 10, null and 20 average 30 /
                // 3 = 10. Before the first row the result is 0.
                return count ? double(sum) / 10000.0 / double(count) : 0.0;
            // Max and Min share the same storage; the comparison made in accumulate sets them
            // apart.
            default:
                return hasExtreme ? extreme : 0.0;
            }
        case NodeKind::PageNumber:
            return double(ctx.page);
        case NodeKind::Date:
            return win::Clock::today();
        case NodeKind::Time:
            return win::Clock::time();
        }
        return {};
    }

    // Takes the current row into each aggregate it reaches. The walk stops at an aggregate, whose
    // argument is evaluated for the row rather than walked.
    void accumulate(const ExprContext& ctx) {
        if (kind == NodeKind::Aggregate) {
            ++count;
            // COUNT counts rows whatever its argument holds, and does not even evaluate it.
            if (!left || agg == AggKind::Count) return;
            const QVariant v = left->evaluate(ctx);
            const double d = v.isNull() ? 0.0 : v.toDouble();
            sum += toTenThousandths(d);
            // The first row sets the extreme unconditionally. Starting from 0 instead would make
            // the maximum of -5 and -2 come out as 0, not -2.
            if (!hasExtreme || (agg == AggKind::Max ? d > extreme : d < extreme)) extreme = d;
            hasExtreme = true;
            return;
        }
        // Both sides are visited, so one call feeds both totals of SUM(A) / COUNT(B).
        if (left) left->accumulate(ctx);
        if (right) right->accumulate(ctx);
    }

    void reset() {
        sum = count = 0;
        extreme = 0;
        hasExtreme = false;
        if (left) left->reset();
        if (right) right->reset();
    }

    bool hasAggregate() const {
        return kind == NodeKind::Aggregate || (left && left->hasAggregate()) ||
               (right && right->hasAggregate());
    }

    // Searches depth first, left before right, so for a well-formed tree the result is the field
    // written first in the text.
    const Node* firstField() const {
        if (kind == NodeKind::Field) return this;
        if (left)
            if (const Node* n = left->firstField()) return n;
        return right ? right->firstField() : nullptr;
    }
    const Node* firstAggregate() const {
        if (kind == NodeKind::Aggregate) return this;
        if (left)
            if (const Node* n = left->firstAggregate()) return n;
        return right ? right->firstAggregate() : nullptr;
    }
};

namespace {

using Node = Expression::Node;

// A recursive-descent parser over one text, with m_pos as the shared cursor. Each method starts at
// the cursor and leaves it just past what it consumed.
class ExprParser {
public:
    explicit ExprParser(const QString& text) : m_text(text) {}

    std::unique_ptr<Node> parse() {
        auto n = additive();
        skipBlanks();
        // Anything left over is an error; without this check "A B" would quietly pass as A.
        if (m_pos < m_text.size()) fail();
        return n;
    }

private:
    [[noreturn]] void fail() const {
        throw ReportError(
            QStringLiteral("Invalid expression '%1' at position %2.").arg(m_text).arg(m_pos + 1));
    }
    void skipBlanks() {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    // Skips blanks even when the character does not match, which is harmless because they separate
    // nothing but tokens.
    bool take(QChar c) {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    std::unique_ptr<Node> binary(QChar op, std::unique_ptr<Node> l, std::unique_ptr<Node> r) {
        auto n = std::make_unique<Node>();
        n->kind = NodeKind::Binary;
        n->op = op;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }
    // One level of left-associative operators over the next level's operands.
    template <class Next> std::unique_ptr<Node> level(QLatin1StringView ops, Next next) {
        auto n = next();
        for (;;) {
            skipBlanks();
            // A character that is no operator of this level stays unread for the caller, which may
            // be a lower-precedence level or the code expecting a closing parenthesis.
            if (m_pos >= m_text.size() || !ops.contains(m_text[m_pos])) return n;
            const QChar op = m_text[m_pos++];
            // The tree so far becomes the left operand, so 10 - 4 - 3 is (10 - 4) - 3 = 3.
            n = binary(op, std::move(n), next());
        }
    }
    std::unique_ptr<Node> additive() {
        return level(QLatin1StringView("+-"), [this] { return multiplicative(); });
    }
    std::unique_ptr<Node> multiplicative() {
        return level(QLatin1StringView("*/"), [this] { return unary(); });
    }
    std::unique_ptr<Node> unary() {
        if (take(QLatin1Char('-'))) {
            auto n = std::make_unique<Node>();
            n->kind = NodeKind::Negate;
            // Recursing here allows repeated signs: --5 is 5. A sign binds tighter than a product,
            // so -2 * 3 negates the 2 first.
            n->left = unary();
            return n;
        }
        return primary();
    }
    std::unique_ptr<Node> primary() {
        skipBlanks();
        if (m_pos >= m_text.size()) fail();
        auto n = std::make_unique<Node>();
        const QChar c = m_text[m_pos];
        if (take(QLatin1Char('('))) {
            n = additive();
            if (!take(QLatin1Char(')'))) fail();
            return n;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++m_pos;
            n->kind = NodeKind::Text;
            for (;;) {
                if (m_pos >= m_text.size()) fail();
                if (m_text[m_pos] == c) {
                    // The delimiter written twice stands for itself, so 'D''Or' reads as D'Or. The
                    // other kind of quote needs no doubling.
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == c) {
                        n->text += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    return n;
                }
                n->text += m_text[m_pos++];
            }
        }
        if (c.isDigit()) {
            const int start = m_pos;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == QLatin1Char('.')))
                ++m_pos;
            bool ok = false;
            n->number = m_text.mid(start, m_pos - start).toDouble(&ok);
            if (!ok) fail();
            return n;
        }
        if (!(c.isLetter() || c == QLatin1Char('_'))) fail();
        const int start = m_pos;
        while (m_pos < m_text.size() &&
               (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == QLatin1Char('_') ||
                m_text[m_pos] == QLatin1Char('.')))
            ++m_pos;
        // The dots belong to the word, so a qualified name such as Sales.DATE does not match a
        // reserved word below and is read as a field, while a bare DATE is the function.
        const QString word = m_text.mid(start, m_pos - start);
        const QString upper = word.toUpper();
        static const QHash<QString, AggKind> aggregates = {{QStringLiteral("SUM"), AggKind::Sum},
                                                           {QStringLiteral("COUNT"), AggKind::Count},
                                                           {QStringLiteral("AVERAGE"), AggKind::Average},
                                                           {QStringLiteral("MAX"), AggKind::Max},
                                                           {QStringLiteral("MIN"), AggKind::Min}};
        if (aggregates.contains(upper)) {
            n->kind = NodeKind::Aggregate;
            n->agg = aggregates.value(upper);
            if (take(QLatin1Char('('))) {
                if (!take(QLatin1Char(')'))) {
                    n->left = additive();
                    if (!take(QLatin1Char(')'))) fail();
                }
            }
            // COUNT may stand alone, as COUNT or COUNT(), but the other aggregates need an
            // argument in parentheses.
            if (!n->left && n->agg != AggKind::Count) fail();
            return n;
        }
        if (upper == QLatin1String("PAGENUMBER") || upper == QLatin1String("DATE") ||
            upper == QLatin1String("TIME")) {
            n->kind = upper == QLatin1String("PAGENUMBER") ? NodeKind::PageNumber
                      : upper == QLatin1String("DATE")     ? NodeKind::Date
                                                           : NodeKind::Time;
            // The parentheses are optional but must be empty.
            if (take(QLatin1Char('(')) && !take(QLatin1Char(')'))) fail();
            return n;
        }
        n->kind = NodeKind::Field;
        const int dot = word.lastIndexOf(QLatin1Char('.'));
        // At most one dot, with a name on both sides: A.B is field B of dataset A, while "A." and
        // A.B.C fail. Without a dot the dataset name stays empty.
        if (dot == 0 || dot == word.size() - 1 || word.count(QLatin1Char('.')) > 1) fail();
        n->dataSet = dot > 0 ? word.left(dot) : QString();
        n->text = dot > 0 ? word.mid(dot + 1) : word;
        return n;
    }

    QString m_text;
    int m_pos = 0;
};

} // namespace

// Defined here, where Node is complete, as unique_ptr needs in order to destroy it.
Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

// Blank text is no error: it gives an expression without a root, which evaluates to null.
Expression Expression::Parse(const QString& text) {
    Expression e;
    if (!text.trimmed().isEmpty()) e.m_root = ExprParser(text).parse();
    return e;
}

bool Expression::HasAggregate() const {
    return m_root && m_root->hasAggregate();
}

QString Expression::AggregateDataSet() const {
    const Node* agg = m_root ? m_root->firstAggregate() : nullptr;
    const Node* field = agg ? agg->firstField() : nullptr;
    return field ? field->dataSet : QString();
}

QVariant Expression::Evaluate(const ExprContext& ctx) const {
    return m_root ? m_root->evaluate(ctx) : QVariant();
}

void Expression::Accumulate(const ExprContext& ctx) {
    if (m_root) m_root->accumulate(ctx);
}

void Expression::Reset() {
    if (m_root) m_root->reset();
}

// The stored type picks the formatter. A null gives an empty text under any mask, and the mask is
// ignored for booleans and texts. A date with time and no mask shows the date alone.
QString FormatValue(const QVariant& value, const QString& mask) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return mask.isEmpty() ? rtl::DateToStr(value.toDate()) : rtl::FormatDateTime(mask, value.toDate());
    case QMetaType::QDateTime:
        return mask.isEmpty() ? rtl::DateToStr(value.toDate())
                              : rtl::FormatDateTime(mask, value.toDateTime());
    case QMetaType::QTime:
        return mask.isEmpty() ? rtl::TimeToStr(value.toTime())
                              : rtl::FormatDateTime(mask, QDate(), value.toTime());
    default:
        break;
    }
    if (isNumber(value))
        return mask.isEmpty() ? rtl::FloatToStr(value.toDouble()) : rtl::FormatFloat(mask, value.toDouble());
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    return value.toString();
}

} // namespace report
