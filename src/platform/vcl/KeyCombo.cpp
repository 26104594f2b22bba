/*
 * Offers a table's orders as the entries of a drop-down and keeps the entry shown and the table's
 * order in step. The list is built from the primary key and the named indexes, with the index name
 * stored behind the visible text. A user's choice goes through choose() into the table; a change
 * of order made elsewhere comes back through the data source's signal and showTableOrder(). The
 * flag m_syncing is shared by both directions and stops one from setting off the other.
 */
#include "KeyCombo.h"

#include "Dialogs.h"
#include "RotulosCampos.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"

#include <algorithm>

namespace vcl {

namespace {

// Item data of the primary entry; a named index keeps its name.
constexpr int kIndexRole = Qt::UserRole;
// Tells the primary entry from the named ones, whose fields are looked up by index name instead of
// in primaryKey.
constexpr int kPrimaryRole = Qt::UserRole + 1;

QString primaryFieldsCaption(const bde::Table& table) {
    return RotuloDosCampos(table.def().primaryKey);
}

} // namespace

TwwKeyCombo::TwwKeyCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // activated is emitted for the user's choices and not for setCurrentIndex(), so showing the
    // table's order does not set it again.
    connect(this, &QComboBox::activated, this, &TwwKeyCombo::choose);
}

TwwKeyCombo::~TwwKeyCombo() {
    // The lambda behind m_conn uses this object's members, so it is cut before they are destroyed.
    disconnect(m_conn);
}

void TwwKeyCombo::SetDataSource(bde::DataSource* source) {
    // Without this the previous source would go on driving the combo. Disconnecting an empty
    // connection does no harm, so the first call needs no test.
    disconnect(m_conn);
    m_source = source;
    if (source)
        m_conn = connect(source, &bde::DataSource::dataChanged, this,
                         [this](bde::DataEvent e, int) { onDataChanged(e); });
    RefreshIndexes();
}

bde::DataSource* TwwKeyCombo::DataSource() const {
    return m_source;
}

bde::Table* TwwKeyCombo::DataSet() const {
    return m_source ? m_source->DataSet() : nullptr;
}

void TwwKeyCombo::SetPrimaryCaption(const QString& caption) {
    m_primaryCaption = caption;
    RefreshIndexes();
}

void TwwKeyCombo::RefreshIndexes() {
    fill();
    showTableOrder();
}

void TwwKeyCombo::fill() {
    // While this is set, choose() and onDataChanged() return at once, so the rebuild cannot change
    // the table's order or start a second rebuild.
    m_syncing = true;
    clear();
    if (bde::Table* t = DataSet()) {
        struct Entry {
            QString shown, index;
            bool primary;
        };
        std::vector<Entry> entries;
        if (!t->def().primaryKey.isEmpty())
            entries.push_back(
                {m_primaryCaption.isEmpty() ? primaryFieldsCaption(*t) : m_primaryCaption, QString(), true});
        for (const QString& name : t->IndexNames()) {
            if (name.isEmpty()) continue;
            // An index named by its fields ("NRO_NOTA;SER_NOTA") shows them as the user calls them; one
            // named for people ("Grupo/Nome") keeps its name.
            const bde::IndexDef* ix = t->def().index(name);
            // The fields must match in the same order: an index named "SER_NOTA;NRO_NOTA" over
            // NRO_NOTA and SER_NOTA keeps its name.
            const bool porCampos =
                ix && name.compare(ix->fields.join(QLatin1Char(';')), Qt::CaseInsensitive) == 0;
            entries.push_back({porCampos ? RotuloDosCampos(ix->fields) : name, name, false});
        }
        // Two orders read alike are told apart by their place.
        for (size_t i = 0; i < entries.size(); ++i) {
            // Three entries reading "Nome" become "Nome", "Nome (2)" and "Nome (3)". This runs
            // before the sort, so the primary entry, collected first, keeps its plain text.
            int igual = 1;
            for (size_t j = i + 1; j < entries.size(); ++j)
                if (entries[j].shown.compare(entries[i].shown, Qt::CaseInsensitive) == 0)
                    entries[j].shown += QStringLiteral(" (%1)").arg(++igual);
        }
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return QString::compare(a.shown, b.shown, Qt::CaseInsensitive) < 0;
        });
        for (const Entry& e : entries) {
            addItem(e.shown, e.index);
            setItemData(count() - 1, e.primary, kPrimaryRole);
        }
    }
    m_syncing = false;
}

// The entry follows the table's order, also when code changes it.
void TwwKeyCombo::showTableOrder() {
    bde::Table* t = DataSet();
    if (!t) return;
    // Stays -1 when no entry matches the table's order, and the combo then shows no entry.
    int found = -1;
    const QString index = t->IndexName();
    const QString fields = t->IndexFieldNames();
    for (int i = 0; i < count() && found < 0; ++i) {
        const bool primary = itemData(i, kPrimaryRole).toBool();
        // An order given by field names is matched on the fields: "DATA;REGISTRO" finds the entry
        // over DATA and REGISTRO, whatever its index is called. Otherwise the index name decides,
        // an empty one meaning the primary entry.
        if (!fields.isEmpty()) {
            const QStringList wanted = fields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            const auto same = [&](const QStringList& have) {
                // The sizes are compared first, which keeps wanted[k] within range below.
                if (have.size() != wanted.size()) return false;
                for (int k = 0; k < have.size(); ++k)
                    if (have[k].compare(wanted[k].trimmed(), Qt::CaseInsensitive) != 0) return false;
                return true;
            };
            const bde::IndexDef* ix = primary ? nullptr : t->def().index(itemData(i, kIndexRole).toString());
            if (same(primary ? t->def().primaryKey : (ix ? ix->fields : QStringList()))) found = i;
        } else if (primary ? index.isEmpty()
                           : itemData(i, kIndexRole).toString().compare(index, Qt::CaseInsensitive) == 0) {
            found = i;
        }
    }
    m_syncing = true;
    setCurrentIndex(found);
    m_syncing = false;
}

void TwwKeyCombo::onDataChanged(bde::DataEvent event) {
    // Setting the order in choose() can raise this same event; m_syncing keeps it from being
    // handled halfway through.
    if (event != bde::DataEvent::DataSetChange || m_syncing) return;
    if (count() == 0) fill(); // the table was opened after the binding
    showTableOrder();
}

QString TwwKeyCombo::SelectedIndexName() const {
    // An empty string stands both for the primary entry and for no entry at all.
    return currentIndex() < 0 ? QString() : itemData(currentIndex(), kIndexRole).toString();
}

bool TwwKeyCombo::SelectOrder(const QString& shown) {
    // By the text shown or by the index's own name.
    int i = findText(shown, Qt::MatchFixedString);
    const bde::Table* t = DataSet();
    // Runs when the visible text gave no match. The primary entry has no index name, so it answers
    // to its fields joined with ";", such as "DATA;REGISTRO".
    for (int k = 0; i < 0 && k < count(); ++k) {
        const QString nome = itemData(k, kPrimaryRole).toBool() && t
                                 ? t->def().primaryKey.join(QLatin1Char(';'))
                                 : itemData(k, kIndexRole).toString();
        if (nome.compare(shown, Qt::CaseInsensitive) == 0) i = k;
    }
    if (i < 0) return false;
    setCurrentIndex(i);
    // setCurrentIndex() does not emit activated, so the order is set by this direct call.
    choose(i);
    return true;
}

void TwwKeyCombo::choose(int item) {
    bde::Table* t = DataSet();
    if (m_syncing || !t || item < 0) return;
    m_syncing = true;
    try {
        t->SetIndexName(itemData(item, kIndexRole).toString());
    } catch (const bde::EDatabaseError& e) {
        m_syncing = false;
        // The combo goes back to the order the table really has before the message opens, and
        // OnChange is not run.
        showTableOrder();
        MessageDlg(e.message(), MsgDlgType::mtError, mbOK);
        return;
    }
    m_syncing = false;
    // Runs with m_syncing cleared, so a handler may itself call SelectOrder() and have it take
    // effect.
    if (OnChange) OnChange();
}

} // namespace vcl
