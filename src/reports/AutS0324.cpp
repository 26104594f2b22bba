/*
 * Lets the user choose a bank movement report, a period and, if wanted, a single account or
 * operation, and turns that into a report definition. The exit handlers check a typed code against
 * the lookup tables of core::T_Inicial, show its name and untick the matching "all" box. Definicao
 * later reads those boxes and edits to build the query, columns and groups, and geraGrafico runs
 * the report class. Both take index 1 as the totals by operation and any other index as the bank
 * flow, so the order of the report types must not change alone.
 */
#include "AutS0324.h"

#include "AutR1324.h"
#include "AutR2324.h"

#include "FluxoLivro.h"

#include "core/Auto0000.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/MaskEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace reports {

namespace {

// Returns a function giving the NOME_COR of the row's account. It searches by bank, agency and
// number together, since the number alone can repeat between banks. The table sits in a shared_ptr
// because std::function copies its captures: all copies use one table, opened at the first row and
// kept until the last copy is gone.
std::function<QString(bde::Table&)> titularGuardado() {
    auto contas = std::make_shared<bde::Table>();
    contas->SetTableName(QStringLiteral("ACADCTAC.DB"));
    return [contas](bde::Table& q) {
        if (!contas->Active()) contas->Open();
        return contas
            ->Lookup(QStringLiteral("BANCO;AGENCIA;CTA_CORR"),
                     {q.FieldByName(QStringLiteral("BANCO")).AsString(),
                      q.FieldByName(QStringLiteral("AGENCIA")).AsString(),
                      q.FieldByName(QStringLiteral("CTA_CORR")).AsString()},
                     QStringLiteral("NOME_COR"))
            .toString();
    };
}

} // namespace

TSelR_MovmBanc::TSelR_MovmBanc(QWidget* owner)
    : TSelR_Base(owner, QStringLiteral("Relatórios do Movimento Bancário"), EstiloFaixa::Movimento) {
    setObjectName(QStringLiteral("TSelR_MovmBanc"));
    SetTiposRelatorio({QStringLiteral("Fluxo Bancário"), QStringLiteral("Totais por Operação")});
    RadioGroup1->setTitle(QStringLiteral("Relatórios"));
    RadioGroup2->hide(); // the bank reports exist only as bands

    // Builds one filter box and fills the three members passed by reference, so the edits, labels
    // and check boxes can be used only after its two calls below. The name label starts hidden and
    // the box starts ticked, meaning no filter.
    auto grupo = [this](const QString& titulo, const char* nome, vcl::TwwDBLookupComboDlg*& edit,
                        QLabel*& rotulo, QCheckBox*& marca, const char* nomeMarca, const QString& textoMarca,
                        int caracteres) {
        auto* g = new QGroupBox(titulo, this);
        auto* h = new QHBoxLayout(g);
        edit = new vcl::TwwDBLookupComboDlg(g);
        edit->setObjectName(QLatin1String(nome));
        edit->setMaxLength(caracteres);
        // Six characters wider than the longest code: 21 average characters for an account of 15,
        // 12 for an operation of 6.
        edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * (caracteres + 6));
        rotulo = new QLabel(g);
        rotulo->hide();
        marca = new QCheckBox(textoMarca, g);
        marca->setObjectName(QLatin1String(nomeMarca));
        marca->setChecked(true);
        h->addWidget(marca);
        h->addWidget(edit);
        h->addWidget(rotulo, 1);
        return g;
    };
    QGroupBox* conta = grupo(QStringLiteral("Conta Corrente"), "Edit_CtaCorr", Edit_CtaCorr, Label_ctacorr,
                             CheckBox1, "CheckBox1", QStringLiteral("Todas as Contas"), 15);
    QGroupBox* operacao =
        grupo(QStringLiteral("Operações Bancárias"), "Edit_Operacao", Edit_Operacao, Label_operacao,
              CheckBox2, "CheckBox2", QStringLiteral("Todas as Operações"), 6);
    Label_ctacorr->setObjectName(QStringLiteral("Label_ctacorr"));
    Label_operacao->setObjectName(QStringLiteral("Label_operacao"));
    Edit_CtaCorr->SetLookupField(QStringLiteral("CTA_CORR"));
    // Each entry holds the field, its width in characters and its heading, parted by tabs.
    Edit_CtaCorr->SetSelected({QStringLiteral("CTA_CORR\t15\tConta Corrente"),
                               QStringLiteral("AGENCIA\t6\tAgência"), QStringLiteral("BANCO\t3\tBanco"),
                               QStringLiteral("NOME_COR\t30\tCorrentista")});
    Edit_Operacao->SetLookupField(QStringLiteral("CODIGO"));
    Edit_Operacao->SetSelected({QStringLiteral("CODIGO\t6\tCódigo"),
                                QStringLiteral("DESCRICAO\t30\tDescrição"),
                                QStringLiteral("DEBI_CRED\t7\tOperação")});
    // The account box goes in at position 1 first, so that position 2 falls right below it.
    Layout()->insertWidget(1, conta);
    Layout()->insertWidget(2, operacao);
    setTabOrder(MaskEdit2, Edit_CtaCorr);
    setTabOrder(Edit_CtaCorr, Edit_Operacao);

    // The name is hidden while the code is being edited, so it never stands beside a different
    // code; the exit handler shows it again once the code is found.
    OnEnter(Edit_CtaCorr, [this] { Label_ctacorr->hide(); });
    OnEnter(Edit_Operacao, [this] { Label_operacao->hide(); });
    OnExit(Edit_CtaCorr, [this] { ctaCorrExit(); });
    OnExit(Edit_Operacao, [this] { operacaoExit(); });
}

// Connects the two edits to the shared lookup tables, opening those still closed. Without
// core::T_Inicial the edits get no table, and the exit handlers then report any typed code as not
// registered.
void TSelR_MovmBanc::FormActivate() {
    TSelR_Base::FormActivate();
    GroupBox1->hide();
    if (!core::T_Inicial) return;
    for (bde::Table* t : {core::T_Inicial->wwtbl_ctacorr, core::T_Inicial->wwtbl_opbanc})
        if (t && !t->Active()) t->Open();
    Edit_CtaCorr->SetLookupTable(core::T_Inicial->wwtbl_ctacorr);
    Edit_Operacao->SetLookupTable(core::T_Inicial->wwtbl_opbanc);
}

// Checks the typed account and shows its holder. An empty edit is accepted and leaves the check
// box as it was. The search uses the number alone, so a number held at two banks shows the name
// from a single row.
bool TSelR_MovmBanc::ctaCorrExit() {
    const QString conta = Edit_CtaCorr->text().trimmed();
    if (conta.isEmpty()) return true;
    // Done before the search, so typing a code selects the filter even when the code turns out to
    // be unknown.
    CheckBox1->setChecked(false);
    bde::Table* contas = core::T_Inicial ? core::T_Inicial->wwtbl_ctacorr : nullptr;
    const QVariant titular = contas && contas->Active() ? contas->Lookup(QStringLiteral("CTA_CORR"), {conta},
                                                                         QStringLiteral("NOME_COR"))
                                                        : QVariant();
    if (titular.isNull()) {
        Aviso(QStringLiteral("Conta Corrente não Cadastrada"));
        Edit_CtaCorr->setFocus();
        return false;
    }
    Label_ctacorr->setText(titular.toString());
    Label_ctacorr->show();
    return true;
}

// Same steps as ctaCorrExit, with the code first brought to its stored width.
bool TSelR_MovmBanc::operacaoExit() {
    QString codigo = Edit_Operacao->text().trimmed();
    if (codigo.isEmpty()) return true;
    CheckBox2->setChecked(false);
    // Zeros are added on the left up to six places: "12" becomes "000012". The padded text is
    // written back to the edit because Definicao takes its filter value from there.
    codigo = codigo.rightJustified(6, QLatin1Char('0'));
    Edit_Operacao->setText(codigo);
    bde::Table* operacoes = core::T_Inicial ? core::T_Inicial->wwtbl_opbanc : nullptr;
    const QVariant descricao =
        operacoes && operacoes->Active()
            ? operacoes->Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("DESCRICAO"))
            : QVariant();
    if (descricao.isNull()) {
        Aviso(QStringLiteral("Operação não Cadastrada"));
        Edit_Operacao->setFocus();
        return false;
    }
    Label_operacao->setText(descricao.toString());
    Label_operacao->show();
    return true;
}

// Builds the definition of either report from the current state of the screen. The second argument
// is ignored, as there is no choice of output style here.
DefinicaoRelatorio TSelR_MovmBanc::Definicao(int tipo, int) const {
    DefinicaoRelatorio d;
    d.filtroMoeda = false;
    const bool porOperacao = tipo == 1;
    const bool todas = porOperacao ? CheckBox2->isChecked() : CheckBox1->isChecked();
    const QString campo = porOperacao ? QStringLiteral("operacao") : QStringLiteral("cta_corr");
    QString onde = QStringLiteral("(data >= :vData1 AND data <= :vData2)");
    // The code is a bound value, never part of the text.
    if (!todas) {
        // For one account the condition becomes ((cta_corr = :vCodigo) AND (data >= :vData1 AND
        // data <= :vData2)). The parameter is supplied only in this branch, because the unfiltered
        // text has no :vCodigo.
        onde = QStringLiteral("((%1 = :vCodigo) AND %2)").arg(campo, onde);
        const QString codigo = porOperacao ? Edit_Operacao->text().left(6) : Edit_CtaCorr->text().left(15);
        d.parametros = {{QStringLiteral("vCodigo"), codigo}};
    }
    // The sort follows the nesting of the groups below, code first and date inside it; another
    // order would split one account or operation into several groups.
    d.sql = QStringLiteral("SELECT * FROM ACADMOVB WHERE %1 ORDER BY %2,data").arg(onde, campo);
    d.selecao = {{QStringLiteral("Período"), Data1() + QStringLiteral(" a ") + Data2()},
                 {QStringLiteral("Conta"),
                  todas ? QStringLiteral("Todas") : (porOperacao ? Edit_Operacao : Edit_CtaCorr)->text()}};
    auto descricao =
        TextoGuardado(QStringLiteral("OPERACAO"), QStringLiteral("ACADOPBC.DB"), QStringLiteral("DESCRICAO"));
    if (porOperacao) {
        d.titulo = QStringLiteral("Totais por Operação");
        // The column names CTA_CORR as its field, but the text function set next replaces the
        // number with the holder's name.
        ColunaRelatorio titular = Coluna(QString(), QStringLiteral("CTA_CORR"), {}, 0, 38, 40);
        titular.texto = titularGuardado();
        d.colunas = {Coluna(QStringLiteral("Banco/Conta"), QStringLiteral("BANCO"), {}, 0, 0, 10),
                     Coluna(QString(), QStringLiteral("CTA_CORR"), {}, 0, 11, 26),
                     titular,
                     Coluna(QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), {}, 0, 80, 24),
                     Coluna(QStringLiteral("Histórico"), QStringLiteral("HISTORICO"), {}, 0, 106, 50),
                     Coluna(QStringLiteral("Valor"), QStringLiteral("VALOR"), QStringLiteral("#,###,##0.00"),
                            0, 160, 28, true)};
        GrupoRelatorio op = Grupo(QStringLiteral("OPERACAO"), QString(), QStringLiteral("Total da Operação"));
        // Gives a heading such as "Operação: 000012 - " followed by the operation's description.
        op.cabecalho = [descricao](bde::Table& q) {
            return QStringLiteral("Operação: ") + q.FieldByName(QStringLiteral("OPERACAO")).AsString() +
                   QStringLiteral(" - ") + descricao(q);
        };
        d.grupos = {op, Grupo(QStringLiteral("DATA"), QStringLiteral("Data: "), QString())};
        d.totalGeral = false;
        return d;
    }

    d.titulo = QStringLiteral("Fluxo Bancário");
    auto natureza =
        TextoGuardado(QStringLiteral("OPERACAO"), QStringLiteral("ACADOPBC.DB"), QStringLiteral("DEBI_CRED"));
    // Makes the text function of one value column, blank when the movement belongs to the other
    // side. A value of 150 on a "Débito" operation fills the first column and leaves the second
    // empty. Anything other than exactly "Débito" counts as credit, so each movement appears in
    // just one column.
    auto valorDo = [natureza](bool debito) {
        return [natureza, debito](bde::Table& q) {
            if ((natureza(q) == QStringLiteral("Débito")) != debito) return QString();
            return rtl::FormatFloat(QStringLiteral("######0.00"),
                                    q.FieldByName(QStringLiteral("VALOR")).AsFloat());
        };
    };
    ColunaRelatorio nomeOperacao = Coluna(QString(), QStringLiteral("OPERACAO"), {}, 0, 58, 34);
    nomeOperacao.texto = descricao;
    // Starts at 136 and is 25 wide, ending at 161, just before the credit column at 163. The
    // balance labels use the same constants and width, which keeps them in line with these
    // columns.
    ColunaRelatorio debito = Coluna(QStringLiteral("Débito"), QStringLiteral("VALOR"),
                                    QStringLiteral("######0.00"), 0, TRel_FluxoBanc::XDebito, 25);
    debito.texto = valorDo(true);
    ColunaRelatorio credito = Coluna(QStringLiteral("Crédito"), QStringLiteral("VALOR"),
                                     QStringLiteral("######0.00"), 0, TRel_FluxoBanc::XCredito, 25);
    credito.texto = valorDo(false);
    d.colunas = {Coluna(QStringLiteral("Data"), QStringLiteral("DATA"), {}, 0, 0, 18),
                 Coluna(QStringLiteral("Docto."), QStringLiteral("DOCUMENTO"), {}, 0, 20, 22),
                 Coluna(QStringLiteral("Operação"), QStringLiteral("OPERACAO"), {}, 0, 44, 14),
                 nomeOperacao,
                 Coluna(QStringLiteral("Histórico"), QStringLiteral("HISTORICO"), {}, 0, 94, 40),
                 debito,
                 credito};
    // Accounts of the same number in different banks share one group, as the book keeps them by number.
    GrupoRelatorio conta = Grupo(QStringLiteral("CTA_CORR"), QString(), QStringLiteral("Saldo Final"));
    auto banco =
        TextoGuardado(QStringLiteral("BANCO"), QStringLiteral("ACADBANC.DB"), QStringLiteral("NOME"));
    auto titular = titularGuardado();
    // The account heading as separate texts, alternating fixed captions with values of the current
    // row.
    conta.itens = [banco, titular](bde::Table& q) {
        return QStringList{QStringLiteral("Banco"),
                           q.FieldByName(QStringLiteral("BANCO")).AsString(),
                           banco(q),
                           QStringLiteral("Agência "),
                           q.FieldByName(QStringLiteral("AGENCIA")).AsString(),
                           QStringLiteral("Conta Corrente"),
                           q.FieldByName(QStringLiteral("CTA_CORR")).AsString(),
                           titular(q)};
    };
    // One position for each of the eight texts above, in the same order; a text added or removed
    // there needs the same change here.
    conta.posicoes = {0, 12, 20, 70, 84, 100, 124, 150};
    // The account group has to stay first: SaldosNasFaixas puts the opening balance on the first
    // group's header.
    d.grupos = {conta, Grupo(QStringLiteral("DATA"), QStringLiteral("Data: "), QStringLiteral("Saldo"))};
    d.totalGeral = false;
    // Adds the balance labels to the laid out bands; they are filled from the stored daily
    // balances, not summed from the movements.
    d.ajustaGrafico = TRel_FluxoBanc::SaldosNasFaixas();
    return d;
}

// Creates the report for the selected index, runs it and deletes it at once. The cast gives both
// branches of the conditional one pointer type, which two sibling classes would not have by
// themselves.
void TSelR_MovmBanc::geraGrafico(const DefinicaoRelatorio& def) {
    TRel_Base* rel = RadioGroup1->ItemIndex() == 1
                         ? static_cast<TRel_Base*>(new TRel_TotaisOperacao(this, def))
                         : new TRel_FluxoBanc(this, def);
    rel->Executa();
    delete rel;
}

} // namespace reports
