#pragma once
// What a data source tells a control bound to it (see DataSource).
namespace bde {

enum class DataEvent;

// A control's end of a source, told directly by it: a change of one field reaches only the controls of
// that field, so a record with many controls is not walked for each field written.
class SourceListener {
public:
    // The stored column the control shows; any other value (-2) when it shows none, kEveryColumn for a
    // view of whole rows.
    static constexpr int kEveryColumn = -3;
    virtual int listenedColumn() const = 0;
    virtual void sourceDataChanged(DataEvent event, int field) = 0;
    virtual void sourceStateChanged() = 0;

protected:
    ~SourceListener() = default;
};

}  // namespace bde
