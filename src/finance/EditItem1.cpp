/*
 * A dialog that edits the current row of the item table it is handed, through boxes bound to the
 * fields. The constructor builds the boxes over that shared source and fixes the keyboard path.
 * Showing the dialog puts the row in edit mode and marks EDITA; what is typed then stays pending
 * in the table until the OK button posts it. The dialog does not make or free the source: the
 * caller supplies one that outlives it and already stands on the wanted row.
 */
#include "EditItem1.h"

#include "Falhas.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace finance {

TItemEdit1::TItemEdit1(QWidget* owner, bde::DataSource* item) : vcl::TForm(owner), m_item(item) {
    setObjectName(QStringLiteral("TItemEdit1"));
    SetCaption(QStringLiteral("Edita Item da Nota"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    // Builds one bound box. A read-only box also refuses the focus, so neither a click nor the tab
    // key lands in it.
    const auto edit = [this](const char* nome, const char* campo, bool somenteLeitura) {
        auto* e = new vcl::TDBEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->SetDataSource(m_item);
        e->SetDataField(QLatin1String(campo));
        e->setFixedWidth(e->fontMetrics().averageCharWidth() * 16 + 14);
        if (somenteLeitura) {
            e->SetReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        } else {
            SetDecimalComma(e, true);
        }
        return e;
    };
    DBEdit_produto = edit("DBEdit_produto", "COD_PRODUTO", true);
    DBEdit_quantidade = edit("DBEdit_quantidade", "QUANTIDADE", true);
    DBEdit_vlunitario = edit("DBEdit_vlunitario", "VL_UNITARIO", false);
    DBEdit_vlipi = edit("DBEdit_vlipi", "VL_IPI", false);
    DBEdit_vldesc = edit("DBEdit_vldesc", "VL_DESC", false);
    DBEdit_vlicms = edit("DBEdit_vlicms", "VL_ICMS", false);
    DBEdit_vltotal = edit("DBEdit_vltotal", "VL_TOTAL", false);
    DBEdit_percicms = edit("DBEdit_percicms", "PERC_ICMS", false);
    DBEdit_percipi = edit("DBEdit_percipi", "PERC_IPI", false);
    CheckEdita = new vcl::TDBCheckBox(this);
    CheckEdita->setObjectName(QStringLiteral("CheckEdita"));
    CheckEdita->setText(QString::fromUtf8("&Desativa Cálculo"));
    CheckEdita->SetDataSource(m_item);
    CheckEdita->SetDataField(QStringLiteral("EDITA"));
    // The stored words run opposite to a plain yes and no: ticking "Desativa Cálculo" writes "Nao"
    // to EDITA, clearing it writes "Sim".
    CheckEdita->SetValueChecked(QStringLiteral("Nao"));
    CheckEdita->SetValueUnchecked(QStringLiteral("Sim"));
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);

    auto* g = new QGridLayout;
    const std::pair<const char*, QWidget*> linhas[] = {
        {"Produto", DBEdit_produto},   {"Quantidade", DBEdit_quantidade}, {"Vlr.Unitário", DBEdit_vlunitario},
        {"Vlr.IPI", DBEdit_vlipi},     {"Vlr.Desconto", DBEdit_vldesc},   {"Vlr.ICMS", DBEdit_vlicms},
        {"Vlr.Total", DBEdit_vltotal}, {"% ICMS", DBEdit_percicms},       {"% IPI", DBEdit_percipi}};
    // l counts on past the loop: the nine boxes take rows 0 to 8, so the check box lands on row 9.
    int l = 0;
    for (const auto& [texto, w] : linhas) {
        auto* r = new QLabel(QString::fromUtf8(texto), this);
        r->setBuddy(w);
        g->addWidget(r, l, 0);
        g->addWidget(w, l++, 1);
    }
    g->addWidget(CheckEdita, l++, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(botoes);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The two read-only boxes are left out, since they take no focus.
    const std::vector<QWidget*> ordem = {DBEdit_vlunitario, DBEdit_vlipi,   DBEdit_vldesc,
                                         DBEdit_vlicms,     DBEdit_vltotal, DBEdit_percicms,
                                         DBEdit_percipi,    CheckEdita,     BitBtn1};
    for (size_t i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
}

void TItemEdit1::FormShow() {
    bde::Table* t = m_item->DataSet();
    try {
        // A row already in Edit or Insert is left as it is. EDITA can be written only once the row
        // is in one of those modes.
        if (t->State() == bde::DataSetState::Browse) t->Edit();
        t->FieldByName(QStringLiteral("EDITA")).SetAsString(QStringLiteral("Nao"));
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    DBEdit_vlunitario->setFocus();
}

void TItemEdit1::BitBtn1Click() {
    bde::Table* t = m_item->DataSet();
    try {
        // A row in Browse has nothing pending, so OK just closes the dialog.
        if (t->State() == bde::DataSetState::Edit || t->State() == bde::DataSetState::Insert) t->Post();
    } catch (...) {
        vcl::MessageDlg(MensagemDaFalha(std::current_exception()), vcl::mtError, vcl::mbOK);
        // The dialog stays open, so the values can be corrected and OK pressed again.
        return;
    }
    SetModalResult(vcl::mrOk);
}

} // namespace finance
