#pragma once
#include <QVariant>
#include <QVector>

namespace bde {

// A row of a dataset as stored, for grids that show rows other than the current one.
struct RowView {
    qint64 id = 0;
    QVector<QVariant> values;  // by field column
};

}  // namespace bde
