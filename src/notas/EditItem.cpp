/*
 * Shows one row of the caller's item table in data-bound controls and posts it when OK is pressed.
 * The constructor builds and binds the controls while the data source still has no table; FormShow
 * attaches the table, puts its row in edit state and marks EDITA, and BitBtn1Click posts. The
 * table is the caller's: it must already stand on the right row, and the form never moves or frees
 * it.
 */
#include "EditItem.h"

#include "counter/Balcao.h"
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

namespace notas {

TItemEdit::TItemEdit(QWidget* owner, bde::Table* itens) : vcl::TForm(owner), m_itens(itens) {
    setObjectName(QStringLiteral("ItemEdit"));
    SetCaption(QStringLiteral("Edita Item da Nota"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    wwsrc_items = new bde::DataSource;
    wwsrc_items->setObjectName(QStringLiteral("wwsrc_items"));

    auto* grade = new QGridLayout;
    int linha = 0;
    // Puts a label and an edit bound to the column `dado` on the next grid row. A read-only edit
    // also refuses focus, so Tab goes through the changeable values only; the others accept a
    // decimal comma.
    auto campo = [&](const char* nome, const char* dado, const QString& rotulo, bool somenteLeitura) {
        vcl::TDBEdit* e = counter::CampoDaTela(this, nome, wwsrc_items, dado);
        e->setFixedWidth(e->fontMetrics().averageCharWidth() * 16 + 18);
        if (somenteLeitura) {
            e->SetReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        } else {
            SetDecimalComma(e, true);
        }
        auto* l = new QLabel(rotulo, this);
        l->setBuddy(e);
        grade->addWidget(l, linha, 0);
        grade->addWidget(e, linha++, 1);
        return e;
    };
    DBEdit_produto = campo("DBEdit_produto", "COD_PRODUTO", QStringLiteral("Produto"), true);
    DBEdit_quantidade = campo("DBEdit_quantidade", "QUANTIDADE", QStringLiteral("Quantidade"), true);
    DBEdit_vlrunitario = campo("DBEdit_vlrunitario", "VL_UNITARIO", QStringLiteral("Vlr.Unitário"), false);
    DBEdit_vlripi = campo("DBEdit_vlripi", "VL_IPI", QStringLiteral("Vlr.IPI"), false);
    DBEdit_vlrdesconto = campo("DBEdit_vlrdesconto", "VL_DESC", QStringLiteral("Vlr.Desconto"), false);
    DBEdit_vlricms = campo("DBEdit_vlricms", "VL_ICMS", QStringLiteral("Vlr.ICMS"), false);
    DBEdit_vlrtotal = campo("DBEdit_vlrtotal", "VL_TOTAL", QStringLiteral("Vlr.Total"), false);
    DBEdit_percicms = campo("DBEdit_percicms", "PERC_ICMS", QStringLiteral("% ICMS"), false);
    DBEdit_percipi = campo("DBEdit_percipi", "PERC_IPI", QStringLiteral("% IPI"), false);
    DBCheckBox1 = new vcl::TDBCheckBox(this);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox1->setText(QStringLiteral("&Desativa Cálculo"));
    // The caption is worded as a negative, so the checked box stores "Nao" and the unchecked one
    // "Sim" in EDITA.
    DBCheckBox1->SetValueChecked(QStringLiteral("Nao"));
    DBCheckBox1->SetValueUnchecked(QStringLiteral("Sim"));
    DBCheckBox1->SetDataSource(wwsrc_items);
    DBCheckBox1->SetDataField(QStringLiteral("EDITA"));
    grade->addWidget(DBCheckBox1, linha++, 1);
    BitBtn1 = counter::BotaoDaTela(this, "BitBtn1", QStringLiteral("&OK"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(grade);
    tudo->addLayout(botoes);
    // Owned last, so that the fields bound to it go before it does.
    wwsrc_items->setParent(this);
}

void TItemEdit::FormShow() {
    wwsrc_items->SetDataSet(m_itens);
    try {
        // Only a browsing table is put in edit; one already editing or inserting keeps its pending
        // values.
        if (m_itens->State() == bde::DataSetState::Browse) m_itens->Edit();
        // Written at each showing, so the box comes up checked whatever the row held; unchecking
        // it before OK stores "Sim".
        m_itens->FieldByName(QStringLiteral("EDITA")).SetAsString(QStringLiteral("Nao"));
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
    DBEdit_vlrunitario->setFocus();
}

void TItemEdit::BitBtn1Click() {
    try {
        // With no edit pending there is nothing to post, and OK just closes the form.
        if (m_itens->State() == bde::DataSetState::Edit || m_itens->State() == bde::DataSetState::Insert)
            m_itens->Post();
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
        // Leaving before the modal result is set keeps the form open after a refused post, so the
        // values can be corrected.
        return;
    }
    SetModalResult(vcl::mrOk);
}

void TItemEdit::FormClose(vcl::TCloseAction& action) {
    // The form is destroyed once closed, so a caller must not use its pointer or controls
    // afterwards.
    action = vcl::caFree;
}

} // namespace notas
