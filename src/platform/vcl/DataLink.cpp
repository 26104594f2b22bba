/*
 * Connects one control to one named field: events of the source come in as a listener and go out
 * through OnDataChange and OnStateChange, and the control's value goes back through OnUpdateData.
 * The m_modified flag marks a value the control holds and the field may lack; loads clear it and a
 * successful UpdateRecord does too. The m_updating flag is up while the control's value is being
 * written, so that the echo of that write does not reload the control.
 */
#include "platform/vcl/DataLink.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"

namespace vcl {

DataLink::DataLink(QObject* owner) : QObject(owner) {}

DataLink::~DataLink() {
    if (bde::DataSource* s = DataSource()) s->RemoveListener(this);
}

void DataLink::SetDataSource(bde::DataSource* source) {
    if (source == DataSource()) return;
    if (bde::DataSource* old = DataSource()) old->RemoveListener(this);
    // Otherwise the old source, when destroyed later, would clear the link to the new one.
    disconnect(m_goneConn);
    m_source = source;
    m_sourceAlive = source;
    if (source) {
        source->AddListener(this);
        // The source is already being destroyed here, so the link only forgets it, without
        // RemoveListener, and lets the control load its state with no dataset.
        m_goneConn = connect(source, &QObject::destroyed, this, [this] {
            m_source = nullptr;
            m_sourceAlive = nullptr;
            loadAll();
        });
    }
    loadAll();
}

void DataLink::SetFieldName(const QString& name) {
    m_fieldName = name;
    // Told after the name is stored, because listenedColumn answers from the new name.
    if (bde::DataSource* s = DataSource()) s->ListenerMoved(this);
    loadAll();
}

bde::Table* DataLink::DataSet() const {
    return DataSource() ? m_source->DataSet() : nullptr;
}

bool DataLink::Active() const {
    const bde::Table* t = DataSet();
    return t && t->Active();
}

bde::DataSetState DataLink::State() const {
    const bde::Table* t = DataSet();
    return t ? t->State() : bde::DataSetState::Inactive;
}

bool DataLink::Editing() const {
    return State() == bde::DataSetState::Edit || State() == bde::DataSetState::Insert;
}

bde::Field* DataLink::Field() const {
    if (m_fieldName.isEmpty() || !Active()) return nullptr;
    // Looked up by name at each call and not kept, so no field pointer outlives a closed or
    // replaced dataset.
    return DataSet()->FindField(m_fieldName);
}

bool DataLink::CanModify() const {
    const bde::Field* f = Field();
    return f && !f->ReadOnly && !f->IsLookup() && (!DataSource() || m_source->Enabled);
}

bool DataLink::Edit() {
    if (!CanModify()) return false;
    if (!Editing()) {
        // Entering edit state re-reads the row and tells every control, this one included; what the user
        // is typing is not pending yet, so nothing is lost.
        DataSet()->Edit();
    }
    return Editing();
}

void DataLink::Reset() {
    m_modified = false;
    if (OnDataChange) OnDataChange();
}

void DataLink::UpdateRecord() {
    if (!m_modified || !OnUpdateData) return;
    m_updating = true;
    // The flag must drop on a failure too, or later field and record changes would be ignored.
    // m_modified stays set then, so the value can be written again.
    try {
        OnUpdateData();
    } catch (...) {
        m_updating = false;
        throw;
    }
    m_updating = false;
    m_modified = false;
}

void DataLink::UpdateRecordEditing() {
    // When the dataset cannot be put in edit state the value stays pending and nothing is written.
    // With nothing pending, the dataset is not put in edit state at all.
    if (m_modified && !Editing() && !Edit()) return;
    UpdateRecord();
}

void DataLink::WriteThrough() {
    m_modified = true;
    if (!Editing()) return;
    try {
        UpdateRecord();
        // UpdateRecord has just cleared the flag; setting it again makes UpdateRecordEditing write
        // the value once more when the control is left.
        m_modified = true;
    } catch (const bde::EDatabaseError&) {
    }
}

int DataLink::listenedColumn() const {
    const bde::Field* f = Field();
    // Without a field the answer is -2, kept apart from the -1 that stands for any field.
    return f ? f->column() : -2;
}

void DataLink::sourceStateChanged() {
    if (OnStateChange) OnStateChange();
}

// A field's change comes only when it is this link's field (or any field, -1): the source sorts them.
void DataLink::sourceDataChanged(bde::DataEvent event, int) {
    switch (event) {
    case bde::DataEvent::FieldChange: {
        // Our own write comes back as a field change: the control already shows it.
        if (m_updating) return;
        if (m_keepModified && m_modified) return;
        m_modified = false;
        if (OnDataChange) OnDataChange();
        return;
    }
    case bde::DataEvent::RecordChange:
        // Unlike a field change, this does not look at m_keepModified: a pending value is dropped
        // and the field's value loaded.
        if (m_updating) return;
        m_modified = false;
        if (OnDataChange) OnDataChange();
        return;
    case bde::DataEvent::StateChange:
        return;  // told through the source's stateChanged
    case bde::DataEvent::DataSetChange:
        loadAll();
        return;
    }
}

void DataLink::loadAll() {
    m_modified = false;
    // State goes first, so the control has settled its editability before it loads the value.
    if (OnStateChange) OnStateChange();
    if (OnDataChange) OnDataChange();
}

}  // namespace vcl
