/*
 * Sets up the fiscal code register through a descriptor and adds the rules that depend on the code
 * itself. Codes beginning with 9 have their calculation options hidden, which MostraOpcoes works
 * out from the current row after each navigator click. Leaving the code field either goes to the
 * existing row or starts a new one, so a known code is not entered twice.
 */
#include "Auto0363.h"

#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"

namespace masterdata {

namespace {

// The controls MostraOpcoes shows or hides. Each name must also be in the descriptor's fields,
// because Controle finds the control by it.
const char* const kOpcoesCfop[] = {"CONTROLE", "CALC_ICMS", "CALC_IPI", "CALC_FUNR"};

DescricaoCadastro descricaoAuto0363() {
    const QStringList simNao{QStringLiteral("Sim"), QStringLiteral("Não")};
    DescricaoCadastro d;
    d.classe = QStringLiteral("Tcad_cfop");
    d.titulo = QStringLiteral("Cadastro de Códigos Fiscais");
    d.tabela = QStringLiteral("wwTbl_cfop");
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6},
                 {"DESCRICAO", QStringLiteral("Descrição"), 30},
                 {"CONTROLE", QStringLiteral("Controle"), 9},
                 {"CALC_ICMS", QStringLiteral("Calc.ICMS ?"), 3}};
    d.campos = {
        {QStringLiteral("Descrição"), "DESCRICAO", TipoCampo::Texto, 30},
        {QStringLiteral("Controle"),
         "CONTROLE",
         TipoCampo::Radio,
         0,
         {QStringLiteral("Entrada"), QStringLiteral("Saída"), QStringLiteral("Devolução")},
         3},
        {QStringLiteral("Calcula ICMS"), "CALC_ICMS", TipoCampo::Radio, 0, simNao, 2},
        {QStringLiteral("Calcula IPI"), "CALC_IPI", TipoCampo::Radio, 0, simNao, 2, true},
        {QStringLiteral("Calcula FUNRURAL"), "CALC_FUNR", TipoCampo::Radio, 0, simNao, 2, true},
        {QStringLiteral("&Venda Fora do Estabelecimento ?"), "FORA_ESTB", TipoCampo::Marca, 0, simNao},
        {QStringLiteral("Código Fiscal"), "CODIGO", TipoCampo::Texto, 6},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão de Código Fiscal ?");
    d.ajuda = 29;
    d.dicaIncluir = QStringLiteral("Inclui Novo Código Fiscal");
    d.dicaExclui = QStringLiteral("Exclui Código Fiscal");
    d.dicaOrdem = QStringLiteral("Selecione a Ordem de Pesquisa");
    d.dicaConsulta = QStringLiteral("Digite Algo para Executar a Consulta");
    d.rotuloCodigo = QStringLiteral("Código Fiscal");
    d.nomeCodigo = QStringLiteral("MEdit_codigo");
    d.cancelaParaIncluir = true;
    d.codigoComoDigitado = true;
    return d;
}

} // namespace

Tcad_cfop::Tcad_cfop(QWidget* owner) : TCadastro(owner, descricaoAuto0363()) {
    Controle(QStringLiteral("FORA_ESTB"))
        ->setToolTip(QStringLiteral("Com esta opção marcada, não será efetuada a baixa do estoque."));
    // The navigator can change the current row, so the options are worked out again before focus
    // returns to the main field.
    navegador->OnClick = [this](vcl::TNavigateBtn) {
        MostraOpcoes();
        CampoPrincipal()->setFocus();
    };
}

// With 5102 the four option groups are visible; with 9999 they are hidden and the check box stays
// in view with the text "Não Disponível". Without a row the code is empty, which counts as
// available.
void Tcad_cfop::MostraOpcoes() {
    const bde::Table* t = Tabela();
    // A new row of an empty table holds its code too.
    const bool temLinha = t && t->Active() && (!t->IsEmpty() || t->State() == bde::DataSetState::Insert);
    const QString codigo = temLinha ? t->FieldByName(QStringLiteral("CODIGO")).AsString() : QString();
    const bool disponivel = !codigo.startsWith(QLatin1Char('9'));
    // The unchecked cast relies on FORA_ESTB being declared as TipoCampo::Marca in the descriptor;
    // changing that kind means changing this line.
    auto* fora = static_cast<vcl::TDBCheckBox*>(Controle(QStringLiteral("FORA_ESTB")));
    fora->setText(disponivel ? QStringLiteral("&Venda Fora do Estabelecimento ?")
                             : QStringLiteral("Não Disponível"));
    for (const char* campo : kOpcoesCfop)
        Controle(QLatin1String(campo))->setVisible(disponivel);
}

// Ends in one of three ways: a blank code gives a warning and returns to the list, a known code
// becomes the current row, and an unknown one starts a new record.
void Tcad_cfop::edit_codigoExit() {
    const QString texto = Edit_codigo->Text();
    if (texto.trimmed().isEmpty()) {
        Aviso(QStringLiteral("É necessário Informar um Código"));
        Edit_codigo->setEnabled(false);
        wwDBGrid1->setFocus();
        return;
    }
    bde::Table* t = Tabela();
    try {
        // Settles a pending edit before Locate moves to another row; if that fails, the message is
        // shown and no new record is started.
        t->CheckBrowseMode();
        // Only the blank test trims; the search and the new record both use the text as typed, so
        // spaces count.
        if (t->Locate(QStringLiteral("CODIGO"), {texto})) {
            Edit_codigo->setEnabled(false);
            wwDBGrid1->setFocus();
            return;
        }
        NovoRegistro(texto, false);
    } catch (const bde::EDatabaseError& e) {
        vcl::MessageDlg(e.message(), vcl::mtError, vcl::mbOK);
    }
}

void Tcad_cfop::AbaSuperiorClick() {
    // With rows, the maintenance page keeps the buttons as they are.
    if (AbaSuperior->ActivePageIndex() == 1 && !Tabela()->IsEmpty()) {
        CampoPrincipal()->setFocus();
        // Returns before the base handler; other pages, and an empty table, still go through it.
        return;
    }
    TCadastro::AbaSuperiorClick();
}

} // namespace masterdata
