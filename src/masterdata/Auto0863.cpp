/*
 * Keeps the register of banks and, beside its fields, a read-only box listing the codes that fit
 * the field in focus. Entering one of five fields reads the name of the current bank and asks
 * LinhasDeAjuda for its lines. The same name decides the labels and visible fields in
 * ajustaLayout. Changing tabs goes through AbaSuperiorClick, which sends the user back to an
 * unfinished record and otherwise prepares the page being shown.
 */
#include "Auto0863.h"

#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/MaskEdit.h"
#include "platform/vcl/PageControl.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace masterdata {

namespace bancos {

DescricaoCadastro descricaoAuto0863() {
    DescricaoCadastro d;
    d.classe = QStringLiteral("TCad_bancos");
    d.titulo = QStringLiteral("Cadastro de Bancos");
    d.tabela = QStringLiteral("wwtbl_bancos");
    d.sequencia = QStringLiteral("BCO");
    d.largura = 3;
    d.colunas = {{"CODIGO", QStringLiteral("Código"), 6}, {"NOME", QStringLiteral("Nome"), 40}};
    // The column names also serve as keys: Controle finds the widgets by them and LinhasDeAjuda
    // compares against them. Renaming one here means renaming it there, hyphen of
    // INSTRUCAO_CODIGO-1 included.
    d.campos = {
        {QStringLiteral("Nome"), "NOME", TipoCampo::Texto, 30},
        {QStringLiteral("Agência"), "AGENCIA", TipoCampo::Texto, 5},
        {QStringLiteral("Digito"), "CONVENIO", TipoCampo::Texto, 6, {}, 1, true},
        {QStringLiteral("Cedente"), "CTA_CEDENTE", TipoCampo::Texto, 9, {}, 1, true},
        {QStringLiteral("Tipo Insc."), "TIPO_INSCRICAO", TipoCampo::Texto, 4},
        {QStringLiteral("Inscrição"), "INSCRICAO", TipoCampo::Texto, 15, {}, 1, true},
        {QStringLiteral("Carteira"), "CARTEIRA", TipoCampo::Texto, 4},
        {QStringLiteral("Empresa"), "NOME_EMPRESA", TipoCampo::Texto, 30, {}, 1, true},
        {QStringLiteral("Comando"), "COMANDO", TipoCampo::Texto, 4},
        {QStringLiteral("Espécie Título"), "ESPECIE_TITULO", TipoCampo::Texto, 4, {}, 1, true},
        {QStringLiteral("Aceite"), "ACEITE", TipoCampo::Texto, 2, {}, 1, true},
        {QStringLiteral("Instrução 1"), "INSTRUCAO_CODIGO-1", TipoCampo::Texto, 4},
        {QStringLiteral("Instrução 2"), "INSTRUCAO_CODIGO-2", TipoCampo::Texto, 4, {}, 1, true},
        {QStringLiteral("Nro Dias"), "QTD_DIAS_PROTESTO", TipoCampo::Texto, 4, {}, 1, true},
        {QStringLiteral("Sequência"), "SEQUENCIA_ARQUIVO", TipoCampo::Texto, 8},
        {QStringLiteral("Nosso Nro"), "NOSSO", TipoCampo::Texto, 12, {}, 1, true},
        {QStringLiteral("Código"), "CODIGO", TipoCampo::Texto, 3},
        {QStringLiteral("Código Transmissão"), "COD_TRANS", TipoCampo::Texto, 20},
    };
    d.perguntaExclusao = QStringLiteral("Confirma exclusão de Banco ?");
    d.ajuda = 34;
    d.dicaIncluir = QStringLiteral("Inclui Novo Banco");
    d.dicaExclui = QStringLiteral("Exclui Banco");
    d.escreveCodigo = true;
    d.codigoSoComIncluir = true;
    d.cancelaParaIncluir = true;
    return d;
}

// Finds the label through its buddy link, so it does not depend on the caption, which ajustaLayout
// changes. Returns null when no label has the field as buddy, and callers must test for that.
QLabel* rotuloDe(QWidget* tela, QWidget* campo) {
    for (QLabel* l : tela->findChildren<QLabel*>())
        if (l->buddy() == campo) return l;
    return nullptr;
}

// One list serves both banks that have help. The codes have gaps, such as 02 to 04 and 12 to 18,
// so the number in the text counts and not the position in the list.
const QStringList kComandos = {
    QStringLiteral("01-Remessa"),
    QStringLiteral("02-Pedido de Baixa"),
    QStringLiteral("04-Concessão de Abatimento/Desconto"),
    QStringLiteral("05-Cancelamento de Abatimentos Concedidos"),
    QStringLiteral("06-Alteração de Vencimentos sem Juros"),
    QStringLiteral("08-Alteração de Seu número"),
    QStringLiteral("09-Protestar"),
    QStringLiteral("10-Não protestar"),
    QStringLiteral("11-Dispensar Juros de Mora"),
    QStringLiteral("12-Alteração dos Dados Cadastrais"),
    QStringLiteral("18-Sustar Protesto"),
    QStringLiteral("21-Desconsiderar Alegação do Sacado"),
    QStringLiteral("22-Reapresentar"),
    QStringLiteral("23-Alteração de Vencimento com Juros"),
    QStringLiteral("33-Entregar Franco de Pagamento"),
};

} // namespace bancos

using namespace bancos;

TCad_bancos::TCad_bancos(QWidget* owner) : TCadastro(owner, descricaoAuto0863()) {
    Memo1 = new QPlainTextEdit(Panel_dados);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->clear();
    // The box takes the third column and spans the rows that exist at this moment, so it has to be
    // added after the base constructor has laid out the fields.
    m_dados->addWidget(Memo1, 0, 2, m_dados->rowCount(), 1);
    // The two calls chain CODIGO, Memo1 and COD_TRANS in that tab order.
    setTabOrder(Controle(QStringLiteral("CODIGO")), Memo1);
    setTabOrder(Memo1, Controle(QStringLiteral("COD_TRANS")));
    for (const char* c :
         {"CARTEIRA", "COMANDO", "ESPECIE_TITULO", "INSTRUCAO_CODIGO-1", "INSTRUCAO_CODIGO-2"}) {
        const QString campo = QLatin1String(c);
        // campo is captured by value because the handler runs long after this loop has ended.
        OnEnter(Controle(campo), [this, campo] { mostraAjuda(campo); });
    }
    // The two INSTRUCAO_CODIGO fields are left out, so their help stays in view after they lose
    // the focus, until another field's handler clears or replaces it.
    for (const char* c : {"CARTEIRA", "COMANDO", "ESPECIE_TITULO"})
        OnExit(Controle(QLatin1String(c)), [this] { Memo1->clear(); });
}

// Depends on its two arguments alone, not on the screen. The name must match exactly: "SANTANDER"
// gets its lines, while "Santander" or a name with anything added gets an empty list.
QStringList TCad_bancos::LinhasDeAjuda(const QString& campo, const QString& banco) {
    const bool santander = banco == QLatin1String("SANTANDER");
    const bool banrisul = banco == QLatin1String("BANRISUL");
    // From here on a bank that is not santander must be banrisul, which is why the second list in
    // the branches below is returned without a test.
    if (!santander && !banrisul) return {};
    if (campo == QLatin1String("CARTEIRA")) {
        if (santander)
            return {QStringLiteral("1-Cobrança Simples"), QStringLiteral("2-Cobrança Vinculada"),
                    QStringLiteral("3-Cobrança Caucionada"), QStringLiteral("4-Cobrança com Desconto")};
        // Each line carries two codes side by side. The left one is padded to 22 characters, and
        // lines without a left code start with 22 blanks to keep the right column aligned.
        return {QStringLiteral("1 COB. SIMPLES        A COB. EM DÓLAR       "),
                QStringLiteral("3 COB. CAUCIONADA     C COB. VINCULADA      "),
                QStringLiteral("4 COB. CAUC. IGPM     D COB. CSB            "),
                QStringLiteral("5 COB. CAUC. CGB      E COB. CAUC. CÂMBIO   "),
                QStringLiteral("7 COB. EM UFIR        F COB. VÊNDOR         "),
                QStringLiteral("8 COB. EM IDTR        S VÊNDOR ELETRÔNICO   "),
                QStringLiteral("9 COB. EM CUB         P CDCI ELETRÔNICO - PF"),
                QStringLiteral("                      Q CDCI ELETRÔNICO - PJ"),
                QStringLiteral("                      H COBR. CAUC. DÓLAR   "),
                QStringLiteral("                      ** Posicao 108        ")};
    }
    if (campo == QLatin1String("COMANDO")) return kComandos;
    if (campo == QLatin1String("ESPECIE_TITULO")) {
        if (santander)
            return {QStringLiteral("01-DM  (Duplicata Mercantil)"), QStringLiteral("04-CA  ( Carne)"),
                    QStringLiteral("07-BEC (Bloqueto emitido pelo Cliente)"),
                    QStringLiteral("11-DS  (Duplicata de Servico)")};
        return {QStringLiteral("04 Cob. Direta - Banco emite Bloqueto e envia ao Cedente"),
                QStringLiteral("06 Cob. Escritural - Banco emite e envia ao Sacado via Correio"),
                QStringLiteral("08 CCB - O Banco não emite o Bloqueto"),
                QStringLiteral("09 Titulos de Terceiros"), QStringLiteral("** Posicao 148-149     ")};
    }
    // The instruction fields have help for SANTANDER only; for BANRISUL the box stays empty.
    if (!santander) return {};
    if (campo == QLatin1String("INSTRUCAO_CODIGO-1"))
        return {QStringLiteral("02-Devolver não pago XX dias após o vencimento"),
                QStringLiteral("06-Protestar não pago XX dias após o vencimento"),
                QStringLiteral("XX - Informado nas posições 392,393")};
    if (campo == QLatin1String("INSTRUCAO_CODIGO-2"))
        return {QStringLiteral("Código Juros"), QStringLiteral("0=Valor diário"),
                QStringLiteral("1=Taxa mensal")};
    return {};
}

void TCad_bancos::mostraAjuda(const QString& campo) {
    // Clearing first means that a bank or field without lines leaves an empty box, not the codes
    // of the field visited before.
    Memo1->clear();
    const QStringList linhas = LinhasDeAjuda(campo, Tabela()->FieldByName(QStringLiteral("NOME")).AsString());
    for (const QString& l : linhas)
        Memo1->appendPlainText(l);
}

void TCad_bancos::Comp_inclusao() {
    TCadastro::Comp_inclusao();
    // Set after the base call so that it has the last word: Edit_codigo is open while a bank is
    // being included and, in Comp_alteracao, closed while one is being altered.
    Edit_codigo->setEnabled(true);
}

void TCad_bancos::Comp_alteracao() {
    TCadastro::Comp_alteracao();
    Edit_codigo->setEnabled(false);
}

void TCad_bancos::ajustaLayout() {
    // Both outcomes are set on each call, because the same widgets serve all banks: going from
    // SANTANDER to another bank must bring the hidden field and the old caption back.
    const bool santander =
        Tabela()->FieldByName(QStringLiteral("NOME")).AsString() == QLatin1String("SANTANDER");
    QWidget* tipo = Controle(QStringLiteral("TIPO_INSCRICAO"));
    tipo->setVisible(!santander);
    if (QLabel* l = rotuloDe(this, tipo)) l->setVisible(!santander);
    if (QLabel* l = rotuloDe(this, Controle(QStringLiteral("INSCRICAO"))))
        l->setText(santander ? QStringLiteral("Conta") : QStringLiteral("Inscrição"));
}

void TCad_bancos::AbaSuperiorClick() {
    bde::Table* t = Tabela();
    QWidget* nome = Controle(QStringLiteral("NOME"));
    if (Editando()) {
        // Blanks count as no name. A new row named "  " is cancelled without a message, whereas an
        // existing row in edit is held back even when its name is blank.
        const bool semNome = t->FieldByName(QStringLiteral("NOME")).AsString().trimmed().isEmpty();
        // A new row left without a name is dropped; anything else must be recorded or cancelled.
        if (!semNome || t->State() != bde::DataSetState::Insert) {
            Aviso(QStringLiteral("É necessário Gravar ou Cancelar a operação."));
            // The tab may already have moved when this runs, so refusing the change means going
            // back to page 1, where the record is.
            VaiPara(1);
            nome->setFocus();
            return;
        }
        t->Cancel();
    }
    if (AbaSuperior->ActivePageIndex() == 1) {
        Comp_alteracao();
        // Worked out again on each visit, since the current bank may not be the one shown last.
        ajustaLayout();
        nome->setFocus();
    } else {
        Bbtn_incluir->setFocus();
    }
}

} // namespace masterdata
