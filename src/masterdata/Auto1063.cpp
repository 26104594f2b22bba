/*
 * Keeps named sets of products, with the items and quantities of each set in a second table linked
 * by CODIGO. The product lookup only fills in PRODUTO; the table's own events then check the item
 * and copy the product's name into it, whether it was typed or picked. FormShow takes the shared
 * product table into use and FormClose releases it, so the two must stay paired. Deleting a set
 * removes its items and the set in one transaction.
 */
#include "Auto1063.h"

#include "core/Auto0000.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"

#include <QGridLayout>
#include <QPushButton>

namespace masterdata {

namespace padronizados {

DescricaoCadastro descricaoAuto1063() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TCad_padroniz");
    d.titulo = QStringLiteral("Cadastro de Padronizados");
    d.tabela = QStringLiteral("wwtbl_padronizados");
    d.sequencia = QStringLiteral("PAD");
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6}, {"NOME", QStringLiteral("Nome"), 40}};
    d.campos = {
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 6},
        {QStringLiteral("Nome"), "NOME", TipoCampo::Texto, 40},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão do Padronizado ?");
    d.ajuda = 36;
    d.dicaIncluir = QStringLiteral("Inclui Novo Padronizado");
    d.dicaExclui = QStringLiteral("Exclui Padronizado");
    d.escreveCodigo = true;
    d.codigoSoComIncluir = true;
    d.cancelaParaIncluir = true;
    d.incluirMudaBotoes = false;
    d.novoMudaBotoes = true;
    return d;
}

} // namespace padronizados

TCad_padroniz::TCad_padroniz(QWidget* owner) : TCadastro(owner, padronizados::descricaoAuto1063()) {
    Edit_codigo->setToolTip(QStringLiteral("Entre com o Código à Incluir"));
    Bbtn_ajuda->setText(QStringLiteral("&Ajuda"));

    wwtbl_padritem = new bde::Table(this);
    wwtbl_padritem->setObjectName(QStringLiteral("wwtbl_padritem"));
    wwtbl_padritem->SetDatabaseName(QStringLiteral("KALMIRO"));
    wwtbl_padritem->SetTableName(QStringLiteral("PADRITEM.DB"));
    // Has no data set until FormShow has opened and linked the items, and loses it again in
    // FormClose before they close.
    m_srcItens = new bde::DataSource(this);
    gradeItens = new vcl::TwwDBGrid(Panel_dados);
    gradeItens->setObjectName(QStringLiteral("gradeItens"));
    gradeItens->SetColumns({{"PRODUTO", QStringLiteral("Produto"), 10},
                            {"QUANTIDADE", QStringLiteral("Quantidade"), 10, QStringLiteral("##,##0.00")},
                            {"NOM_PROD", QStringLiteral("Nome do Produto"), 50, {}, true}});
    gradeItens->SetDataSource(m_srcItens);
    gradeItens->AllowInsert = true;
    gradeItens->AllowDelete = true;
    // rowCount() is read before the grid is added and so names the next free row. Once the grid is
    // in, that row is rowCount() - 1, which receives the stretch.
    m_dados->addWidget(gradeItens, m_dados->rowCount(), 0, 1, 2);
    m_dados->setRowStretch(m_dados->rowCount() - 1, 1);
    setTabOrder(Controle(QStringLiteral("NOME")), gradeItens);

    // The lookup has a table of its own, so its index and cursor do not disturb the shared
    // wwtbl_produto used for checking items.
    m_produtos = new bde::Table(this);
    m_produtos->SetDatabaseName(QStringLiteral("KALMIRO"));
    m_produtos->SetTableName(QStringLiteral("ACADPROD.DB"));
    ConsultaProdutos = new vcl::TwwLookupDialog(this);
    ConsultaProdutos->SetCaption(QStringLiteral("Cadastro de Produtos"));
    ConsultaProdutos->SetColumns(
        {{"CODIGO", QStringLiteral("CODIGO"), 13}, {"NOME", QStringLiteral("NOME"), 50}});
    ConsultaProdutos->SetLookupField(QStringLiteral("CODIGO"));
    gradeItens->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2) {
            // A zeroed key counts as handled, which keeps the grid from acting on F2 as well.
            key = 0;
            EscolheProduto();
        }
    };
    gradeItens->OnDblClick = [this] {
        // Column 0 is PRODUTO; a double click on the other columns does not open the lookup.
        if (gradeItens->currentIndex().column() == 0) EscolheProduto();
    };

    // A set holds no more items than a nota fiscal can.
    wwtbl_padritem->BeforeInsert = [](bde::Table& itens) {
        bde::Table* par = core::T_Inicial->wwtbl_parametros;
        if (!par->Active()) par->Open();
        // With no parameter row the limit is 0, so even the first item is refused. With QT_ITENSNF
        // at 20, the insert that follows the twentieth item throws.
        const int limite = par->IsEmpty() ? 0 : par->FieldByName(QStringLiteral("QT_ITENSNF")).AsInteger();
        if (itens.RecordCount() == limite)
            throw bde::EDatabaseError(QStringLiteral("Atingiu limite de Itens por Nota Fiscal"));
    };
    // An item is stored only with a registered product and a quantity above zero.
    wwtbl_padritem->BeforePost = [](bde::Table& itens) {
        // A null name is taken to mean that the product code was not found.
        const QVariant nome = core::T_Inicial->wwtbl_produto->Lookup(
            QStringLiteral("CODIGO"), {itens.FieldByName(QStringLiteral("PRODUTO")).AsString()},
            QStringLiteral("NOME"));
        if (nome.isNull()) throw bde::EDatabaseError(QStringLiteral("Produto não Cadastrado"));
        // Written as "not above zero", so 0, negatives and a NaN are all refused, while 0.5
        // passes.
        if (!(itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat() > 0))
            throw bde::EDatabaseError(QStringLiteral("Quantidade Inválida !!"));
        // The name is stored with the item, so it is the one the product had when the item was
        // last posted.
        itens.FieldByName(QStringLiteral("NOM_PROD")).SetAsString(nome.toString());
    };
}

TCad_padroniz::~TCad_padroniz() = default;

void TCad_padroniz::FormShow() {
    TCadastro::FormShow();
    core::AbreUso(core::T_Inicial->wwtbl_produto);
    wwtbl_padritem->Open();
    // Index and master link are in place before the grid gets the data, so its first view is
    // already limited to the items of the current set.
    wwtbl_padritem->SetIndexFieldNames(QStringLiteral("CODIGO"));
    wwtbl_padritem->SetMasterSource(wwsrc);
    wwtbl_padritem->SetMasterFields(QStringLiteral("CODIGO"));
    m_srcItens->SetDataSet(wwtbl_padritem);
}

void TCad_padroniz::EscolheProduto() {
    // Opening, index and lookup table are set up on first use; later calls only refresh, to pick
    // up products changed in the meantime.
    if (!m_produtos->Active()) {
        m_produtos->Open();
        m_produtos->SetIndexFieldNames(QStringLiteral("CODIGO"));
        ConsultaProdutos->SetLookupTable(m_produtos);
    }
    m_produtos->Refresh();
    // An empty set has no row to read PRODUTO from, unless a new one is being inserted; the lookup
    // then gets an empty string.
    const QString atual = wwtbl_padritem->IsEmpty() && wwtbl_padritem->State() != bde::DataSetState::Insert
                              ? QString()
                              : wwtbl_padritem->FieldByName(QStringLiteral("PRODUTO")).AsString();
    if (!ConsultaProdutos->Execute(this, atual)) return;
    try {
        // An item already in edit or insert receives the product directly. From browse, an empty
        // set gets a new row, which BeforeInsert may refuse because of the limit, and otherwise
        // the current item is changed.
        if (wwtbl_padritem->State() == bde::DataSetState::Browse) {
            if (wwtbl_padritem->IsEmpty())
                wwtbl_padritem->Append();
            else
                wwtbl_padritem->Edit();
        }
        wwtbl_padritem->FieldByName(QStringLiteral("PRODUTO")).SetAsString(ConsultaProdutos->LookupValue());
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtWarning, vcl::mbOK);
    }
}

void TCad_padroniz::FormClose(vcl::TCloseAction& action) {
    // Read before the base call, so a change made there does not affect the test below. A call
    // that finds the flag already set skips the clean-up, and the product table is not released a
    // second time.
    const bool aberta = !m_fechando;
    if (aberta && wwtbl_padritem->Active()) {
        // An item still being typed is dropped, not posted, when the screen closes.
        if (wwtbl_padritem->State() != bde::DataSetState::Browse) wwtbl_padritem->Cancel();
    }
    TCadastro::FormClose(action);
    if (!aberta) return;
    m_srcItens->SetDataSet(nullptr);
    wwtbl_padritem->Close();
    core::FechaUso(core::T_Inicial->wwtbl_produto);
}

// Does not call the base version, unlike Comp_alteracao. Deleting and navigating are blocked here,
// so the user stays on the new set.
void TCad_padroniz::Comp_inclusao() {
    Controle(QStringLiteral("NOME"))->setEnabled(true);
    gradeItens->setEnabled(true);
    Bbtn_grava->setEnabled(true);
    Bbtn_cancela->setEnabled(true);
    Bbtn_exclui->setEnabled(false);
    navegador->setEnabled(false);
}

void TCad_padroniz::Comp_alteracao() {
    TCadastro::Comp_alteracao();
    // These come after the base call, so name, items and both buttons end up enabled whatever
    // state it left them in.
    Controle(QStringLiteral("NOME"))->setEnabled(true);
    gradeItens->setEnabled(true);
    Bbtn_grava->setEnabled(true);
    Bbtn_cancela->setEnabled(true);
}

void TCad_padroniz::ExcluiRegistro() {
    bde::Table* t = Tabela();
    // A set not yet posted has no row of its own to delete, so cancelling is enough.
    if (t->State() == bde::DataSetState::Insert) {
        t->Cancel();
        return;
    }
    // The set and its items go together.
    bde::Transaction tr(*t->database());
    wwtbl_padritem->DisableControls();
    try {
        // Goes back to the first item after each delete until none is left. The set itself is
        // deleted last, while the link by its code still holds, and commit is reached only if all
        // of it succeeded.
        for (wwtbl_padritem->First(); !wwtbl_padritem->IsEmpty(); wwtbl_padritem->First())
            wwtbl_padritem->Delete();
        t->Delete();
        tr.commit();
    } catch (...) {
        wwtbl_padritem->EnableControls();
        wwtbl_padritem->Refresh();
        throw;
    }
    wwtbl_padritem->EnableControls();
}

void TCad_padroniz::Timer1Timer() {
    TCadastro::Timer1Timer();
    try {
        // Both refreshes are limited to browse state, so a tick does not disturb a row that is
        // being edited.
        if (core::T_Inicial->wwtbl_produto->State() == bde::DataSetState::Browse)
            core::T_Inicial->wwtbl_produto->Refresh();
        if (wwtbl_padritem->Active() && wwtbl_padritem->State() == bde::DataSetState::Browse)
            wwtbl_padritem->Refresh();
    } catch (const bde::EDatabaseError&) {
        // The next tick tries again.
    }
}

} // namespace masterdata
