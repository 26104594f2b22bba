#pragma once
// QVariant's answers to "is it blank" and "of which type", inline. Qt's own are calls out of the library,
// asked several times for every value a row reads, writes or binds; these give the same answers.
#include <QMetaType>
#include <QVariant>

namespace bde {

// v.isNull(): no value, a value made blank (a typed blank), or a null pointer.
Q_ALWAYS_INLINE bool blankValue(const QVariant& v) {
    const QVariant::Private& d = v.data_ptr();
    if (d.is_null) return true;
    const QtPrivate::QMetaTypeInterface* type = d.typeInterface();
    if (!type) return true;
    // Only a pointer can hold a blank beyond the flag; Qt tells.
    if (type->flags & QMetaType::IsPointer) return v.isNull();
    return false;
}

// v.typeId().
Q_ALWAYS_INLINE int valueType(const QVariant& v) {
    const QtPrivate::QMetaTypeInterface* type = v.data_ptr().typeInterface();
    if (!type) return QMetaType::UnknownType;
    if (const int id = type->typeId.loadRelaxed()) return id;
    return v.typeId(); // a type not registered yet: Qt registers it
}

// The value held, when valueType(v) names its type T.
template <class T> Q_ALWAYS_INLINE const T& heldAs(const QVariant& v) {
    return *static_cast<const T*>(v.constData());
}

} // namespace bde
