/*
 * Builds the widgets, tables and shared behaviour of the invoice entry screens, which differ from
 * one another through option structs and callbacks. The free functions create controls, bind them
 * to data sources and leave the pointers in structs passed by reference. TelaDaNota inherits those
 * structs, so its montaTela can hand itself to the builders and its event handlers reach the same
 * widgets. The tables must exist before the screen is built, since controls bind to their sources,
 * and handlers can be attached only after the pages have filled in the pointers.
 */
#include "Auto0021Tela.h"

#include "Auto0021Rotinas.h"
#include "NotaDoPedido.h"
#include "core/Auto0000.h"
#include "counter/Balcao.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/Calendar.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/IncrementalSearch.h"
#include "platform/vcl/KeyCombo.h"
#include "platform/vcl/LookupCombo.h"
#include "platform/vcl/LookupDialog.h"
#include "platform/vcl/PageControl.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

namespace notas::vendadevol {

// A null campo gives a plain caption. With a buddy, an ampersand in the text becomes a shortcut
// that moves focus to that control.
QLabel* rotulo(const QString& texto, QWidget* campo, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    if (campo) l->setBuddy(campo);
    return l;
}

// The label starts empty and gets a minimum width, so the row already holds room for the text that
// is put in it later. Longer text may still widen it.
QLabel* descricao(QWidget* pai, const char* nome, int caracteres) {
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setMinimumWidth(l->fontMetrics().averageCharWidth() * caracteres);
    return l;
}

// Converts a width in characters to pixels, with 18 more for frame and margins. With a font
// averaging 7 pixels, 10 characters give 10 * 7 + 18 = 88. The width is fixed, so the font must be
// set before this runs.
void largura(QWidget* w, int caracteres) {
    w->setFixedWidth(w->fontMetrics().averageCharWidth() * caracteres + 18);
}

// Both bindings are optional. A null fonte leaves the control unbound and campo unused, and an
// empty colunas leaves the column list and the lookup field unset. With columns, the key is
// CODIGO, so the lookup table must have that field. The table itself is not set here; the caller
// supplies it.
vcl::TwwDBLookupComboDlg* escolha(QWidget* pai, const char* nome, bde::DataSource* fonte, const char* campo,
                                  const QString& titulo, const QStringList& colunas, int caracteres) {
    auto* c = new vcl::TwwDBLookupComboDlg(pai);
    c->setObjectName(QLatin1String(nome));
    if (fonte) {
        c->SetDataSource(fonte);
        c->SetDataField(QLatin1String(campo));
    }
    c->SetCaption(titulo);
    if (!colunas.isEmpty()) {
        // Each entry holds field name, width and heading separated by tabs, as in CODIGO, 7,
        // Código.
        c->SetSelected(colunas);
        c->SetLookupField(QStringLiteral("CODIGO"));
    }
    // Codes are digits, wider than the average letter, and the lookup's button takes room of its own.
    c->setFixedWidth(c->fontMetrics().horizontalAdvance(QString(caracteres, QLatin1Char('0'))) + 18 +
                     c->style()->pixelMetric(QStyle::PM_SmallIconSize) + 8);
    return c;
}

// A caracteres of zero or less skips the fixed width and lets the layout size the field. Read-only
// fields also refuse focus, so neither Tab nor a click stops on them.
vcl::TDBEdit* campo(QWidget* pai, const char* nome, bde::DataSource* fonte, const char* dado, int caracteres,
                    bool somenteLeitura) {
    vcl::TDBEdit* e = counter::CampoDaTela(pai, nome, fonte, dado);
    if (caracteres > 0) largura(e, caracteres);
    if (somenteLeitura) {
        e->SetReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

QLineEdit* linha(QWidget* pai, const char* nome, int caracteres) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    largura(e, caracteres);
    return e;
}

// Puts a caption in column 0 and the controls side by side in column 1, then returns the next free
// row, so calls can be chained by feeding the result back in as linha.
int fila(QGridLayout* grade, int linha, QWidget* rotulo, std::initializer_list<QWidget*> controles) {
    auto* h = new QHBoxLayout;
    for (QWidget* w : controles)
        h->addWidget(w);
    // The stretch takes the spare width, which keeps the controls packed to the left instead of
    // spreading across the cell.
    h->addStretch();
    grade->addWidget(rotulo, linha, 0);
    grade->addLayout(h, linha, 1);
    return linha + 1;
}

// Lays out read-only fields in row order, each taking two grid columns, one for the caption and
// one for the value. colunas counts such pairs and must not be zero, because it divides the index.
QGroupBox* totais(QWidget* pai, bde::DataSource* fonte, const QString& titulo,
                  std::initializer_list<std::pair<const char*, const char*>> campos, int colunas) {
    auto* g = new QGroupBox(titulo, pai);
    auto* grade = new QGridLayout(g);
    int i = 0;
    for (auto [texto, dado] : campos) {
        vcl::TDBEdit* e = campo(g, "", fonte, dado, 13, true);
        e->setAlignment(Qt::AlignRight);
        // With colunas at 4, the sixth field has i = 5: row 5 / 4 = 1, caption in column (5 % 4) *
        // 2 = 2 and value in column 3.
        grade->addWidget(rotulo(QString::fromUtf8(texto), nullptr, g), i / colunas, (i % colunas) * 2);
        grade->addWidget(e, i / colunas, (i % colunas) * 2 + 1);
        ++i;
    }
    return g;
}

// Nine totals over four pairs fill two rows of four and a third row with one. Only the caption of
// TOT_NOTA comes from the caller; the fields are the same for each screen.
QGroupBox* totaisDaNota(QWidget* pai, bde::DataSource* fonte, const QString& titulo, const char* total) {
    return totais(pai, fonte, titulo,
                  {{"Descontos", "VL_DESC"},
                   {"Total IPI", "VL_IPI"},
                   {"Total ICMs", "VL_ICM"},
                   {total, "TOT_NOTA"},
                   {"Total Produtos", "TOT_PROD"},
                   {"Comissões", "VL_COMISS"},
                   {"Total ISS", "TOT_ISS"},
                   {"Total Serviço", "TOT_SERV"},
                   {"Funrural", "VLR_FUNR"}},
                  4);
}

vcl::TDBNavigator* navegadorDaNota(QWidget* pai, bde::DataSource* fonte) {
    auto* navegador = new vcl::TDBNavigator(pai);
    navegador->setObjectName(QStringLiteral("navegador"));
    navegador->SetDataSource(fonte);
    // Hints are set for the four movement buttons alone; the navigator's other buttons keep
    // whatever they had.
    const std::pair<vcl::TNavigateBtn, const char*> dicas[] = {{vcl::nbFirst, "Início do Arquivo"},
                                                               {vcl::nbPrior, "Registro Anterior"},
                                                               {vcl::nbNext, "Próximo Registro"},
                                                               {vcl::nbLast, "Final do Arquivo"}};
    for (auto [botao, dica] : dicas)
        navegador->Buttons(botao)->setToolTip(QString::fromUtf8(dica));
    return navegador;
}

// Sets masks and formats on the table fields rather than on the controls, so a grid and an edit
// bound to the same field agree. The strings follow the Delphi conventions: a mask has three
// parts, where the 1 keeps the separators in the stored text and the underscore marks blanks. In a
// format, 0 forces a digit, so 0.5 under ##0.00 reads 0.50.
void formataCampos(bde::Table& v, bde::Table& i, bde::Table& r, const QString& quantidade) {
    for (const char* c : {"DT_EMISS", "DT_SAIDA"})
        v.FieldByName(QLatin1String(c)).EditMask = QStringLiteral("!99/99/0000;1;_");
    v.FieldByName(QStringLiteral("HR_SAIDA")).EditMask = QStringLiteral("99:99;1;_");
    for (const char* c : {"VL_FRETE", "ENC_FIN", "VL_DESC", "VL_IPI", "VL_ICM", "TOT_NOTA", "TOT_PROD",
                          "VL_COMISS", "TOT_ISS", "TOT_SERV", "VLR_FUNR"})
        v.FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral("###,###,##0.00");
    for (const char* c : {"ICM_FRETE", "ICM_ENC"})
        v.FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral("##0.00");
    v.FieldByName(QStringLiteral("NTQUANTID")).DisplayFormat = QStringLiteral("#,###,##0.000");
    // The caller picks the number of decimals for item quantities, while the volume count above
    // keeps three.
    i.FieldByName(QStringLiteral("QUANTIDADE")).DisplayFormat = quantidade;
    for (const char* c : {"VL_UNITARIO", "VL_TOTAL", "VL_DESC", "VL_ICMS", "VL_IPI"})
        i.FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral("##,###,##0.00");
    for (const char* c : {"PERC_DESC", "PERC_ICMS", "REDU_ICMS", "PERC_IPI"})
        i.FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral("##0.00");
    for (const char* c : {"VALOR", "VL_PAGTO", "VL_JUROS", "VL_DESCONTO", "VL_SALDO"})
        r.FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral("##,###,##0.00");
    r.FieldByName(QStringLiteral("DT_PAGTO")).EditMask = QStringLiteral("!99/99/0000;1;_");
}

// Returns the tables in a fixed order, so anyone matching results to tables by position depends on
// it. The set differs from the one in refrescaCadastros: this one has wwTbl_MovCaixa and
// wwTbl_SldCaixa, that one has wwtbl_parametros and wwtbl_mestre instead.
std::array<bde::Table*, 12> cadastrosContados(const core::TT_Inicial& f) {
    return {f.wwTbl_forn,     f.wwtbl_clientes, f.wwTbl_vendedor, f.wwTbl_trans,
            f.wwTbl_cfop,     f.wwtbl_observ,   f.wwtbl_produto,  f.wwtbl_Fpagto,
            f.wwtbl_tblpreco, f.wwTbl_PlanoCta, f.wwTbl_MovCaixa, f.wwTbl_SldCaixa};
}

// Keep this list and cadastrosContados apart when adding a table: both hold twelve entries, but
// not the same twelve.
void refrescaCadastros(core::TT_Inicial& f) {
    for (bde::Table* t : {f.wwtbl_clientes, f.wwTbl_forn, f.wwTbl_vendedor, f.wwTbl_trans, f.wwTbl_cfop,
                          f.wwtbl_observ, f.wwtbl_produto, f.wwtbl_Fpagto, f.wwtbl_parametros, f.wwtbl_mestre,
                          f.wwtbl_tblpreco, f.wwTbl_PlanoCta})
        refresca(t);
}

// Creates the partner controls without placing them; except inside PanelConceito, the page's own
// layout must do that. Code and name are bound to the invoice, while the general note and the
// rating come from the clientes source and are read-only. The captions start out for a customer,
// and ligaParceiro changes them and sets the lookup table.
void montaParceiro(QWidget* pagina, bde::DataSource* nota, bde::DataSource* clientes, CamposDoParceiro& c) {
    c.DBRG_CliForn = new vcl::TDBRadioGroup(pagina);
    c.DBRG_CliForn->setObjectName(QStringLiteral("DBRG_CliForn"));
    c.DBRG_CliForn->SetItems({QStringLiteral("Cliente"), QStringLiteral("Fornecedor")});
    // The stored value is the short Fornec although the button reads Fornecedor. Code that tests
    // CLI_FORN has to compare with the short form.
    c.DBRG_CliForn->SetValues({QStringLiteral("Cliente"), QStringLiteral("Fornec")});
    c.DBRG_CliForn->SetColumns(2);
    c.DBRG_CliForn->SetDataSource(nota);
    c.DBRG_CliForn->SetDataField(QStringLiteral("CLI_FORN"));
    // Room for a six-character code and the search button beside it.
    c.wwDBLCD_cliente = escolha(pagina, "wwDBLCD_cliente", nota, "COD_CLIENTE", QStringLiteral("Clientes"),
                                {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("NOME\t40\tNome"),
                                 QStringLiteral("CIDADE\t20\tCidade")},
                                12);
    c.lbl_cliforn = new QLabel(QStringLiteral("Cliente"), pagina);
    c.lbl_cliforn->setObjectName(QStringLiteral("lbl_cliforn"));
    c.lbl_cliforn->setBuddy(c.wwDBLCD_cliente);
    c.DBEdit_nomecli = campo(pagina, "DBEdit_nomecli", nota, "NOME_CLI", 44);
    c.DBEdit_nomecli->SetMaxLength(50);
    c.DBEdit15 = campo(pagina, "DBEdit15", clientes, "OBS_GERAL", 50, true);
    // Caption and rating share one panel, so hiding or showing that single widget affects both.
    c.PanelConceito = new QWidget(pagina);
    c.PanelConceito->setObjectName(QStringLiteral("PanelConceito"));
    c.DBEdit8 = campo(c.PanelConceito, "DBEdit8", clientes, "COMPLEMENTO", 30, true);
    auto* conceito = new QHBoxLayout(c.PanelConceito);
    conceito->setContentsMargins(0, 0, 0, 0);
    conceito->addWidget(rotulo(QStringLiteral("Conceito do Cliente"), nullptr, c.PanelConceito));
    conceito->addWidget(c.DBEdit8);
    conceito->addStretch();
}

namespace {

// The group takes no focus, so Tab passes it by. On the complementary page, keyboard entry goes
// through the one-character edit placed beside it, and the group shows the value held in the
// field.
vcl::TDBRadioGroup* escolhaDupla(QWidget* pai, const char* nome, bde::DataSource* fonte, const char* dado,
                                 const QStringList& itens, const QStringList& valores) {
    auto* r = new vcl::TDBRadioGroup(pai);
    r->setObjectName(QLatin1String(nome));
    r->SetItems(itens);
    r->SetValues(valores);
    r->SetColumns(2);
    r->SetDataSource(fonte);
    r->SetDataField(QLatin1String(dado));
    r->setFocusPolicy(Qt::NoFocus);
    return r;
}

} // namespace

// Builds the page once for all screens. The options change where the freight, delivery and volume
// rows stand and whether some texts have a length limit; the fields and their bindings stay the
// same. The tab order at the end repeats the same conditions as the layout, so a row moved in one
// place must be moved in the other.
QWidget* montaComplementares(QWidget* pai, bde::DataSource* fonte, const OpcoesComplementares& opcoes,
                             CamposComplementares& c) {
    auto* pagina = new QWidget(pai);
    const bool juntos = opcoes.escolhasJuntoAoFrete;
    c.DBEdit_dtsaida = campo(pagina, "DBEdit_dtsaida", fonte, "DT_SAIDA", 10);
    c.Calendar_dtsaida = counter::BotaoDaTela(pagina, "Calendar_dtsaida", QStringLiteral("..."));
    c.Calendar_dtsaida->setFocusPolicy(Qt::NoFocus);
    c.Calendar_dtsaida->setFixedWidth(c.Calendar_dtsaida->fontMetrics().averageCharWidth() * 3 + 16);
    c.DBEdit_hsaida = campo(pagina, "DBEdit_hsaida", fonte, "HR_SAIDA", 5);
    // This edit is not bound to a table. What is typed reaches CTA_FRETE only when EditFreteExit
    // translates it, and EditEntregar works the same way for ENTREGA.
    c.EditFrete = linha(pagina, "EditFrete", 1);
    c.EditFrete->setMaxLength(1);
    const QStringList contas = {QStringLiteral("Emitente"), QStringLiteral("Destinatário")};
    // Only the captions depend on juntos, where they show the key to type. The stored values are
    // contas in both cases, so records written under one option read correctly under the other.
    c.DBRG_fretecta = escolhaDupla(
        pagina, "DBRG_fretecta", fonte, "CTA_FRETE",
        juntos ? QStringList{QStringLiteral("1 - Emitente"), QStringLiteral("2 - Destinatário")} : contas,
        contas);
    c.DBEdit_frete = campo(pagina, "DBEdit_frete", fonte, "VL_FRETE", 12);
    c.DBEdit_financ = campo(pagina, "DBEdit_financ", fonte, "ENC_FIN", 12);
    c.EditEntregar = linha(pagina, "EditEntregar", 1);
    c.EditEntregar->setMaxLength(1);
    const QStringList simNao = {QStringLiteral("Sim"), QStringLiteral("Não")};
    c.DBRG_entrega = escolhaDupla(
        pagina, "DBRG_entrega", fonte, "ENTREGA",
        juntos ? QStringList{QStringLiteral("S - Sim"), QStringLiteral("N - Não")} : simNao, simNao);
    c.wwDBLCD_observ =
        escolha(pagina, "wwDBLCD_observ", fonte, "OBSERV1", QStringLiteral("Observações"),
                {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("DESCRICAO\t40\tDescrição")}, 12);
    c.lbl_observ = descricao(pagina, "lbl_observ", 20);
    // Zero characters means no fixed width, so the two free-text observations can grow with the
    // page while still being limited to 120 characters.
    c.DBEdit_obser = campo(pagina, "DBEdit_obser", fonte, "OBSERV2", 0);
    c.DBEdit_obser->SetMaxLength(120);
    c.DBEdit16 = campo(pagina, "DBEdit16", fonte, "OBSERV3", 0);
    c.DBEdit16->SetMaxLength(120);
    c.DBEdit7 = campo(pagina, "DBEdit7", fonte, "NTQUANTID", 12);
    c.DBEdit9 = campo(pagina, "DBEdit9", fonte, "NTESPECIE", 20);
    c.DBEdit13 = campo(pagina, "DBEdit13", fonte, "NTMARCA", 20);
    c.DBEdit17 = campo(pagina, "DBEdit17", fonte, "PEDD_IMP", 7);
    auto* transportador = new QGroupBox(QStringLiteral(" Transportador "), pagina);
    c.wwDBLCD_transp =
        escolha(transportador, "wwDBLCD_transp", fonte, "COD_TRANS", QStringLiteral("Transportador"),
                {QStringLiteral("CODIGO\t7\tCódigo"), QStringLiteral("NOME\t40\tNome")}, 12);
    c.lbl_transp = descricao(transportador, "lbl_transp", 20);
    c.DBEdit_placa = campo(transportador, "DBEdit_placa", fonte, "PLACA", 9);
    // Without this option no length limit is set here on these three fields. The visible width is
    // a separate matter: the plate shows about 9 characters but accepts 8.
    if (opcoes.limitaTextos) {
        c.DBEdit9->SetMaxLength(20);
        c.DBEdit13->SetMaxLength(20);
        c.DBEdit_placa->SetMaxLength(8);
    }
    auto* t = new QHBoxLayout(transportador);
    t->addWidget(c.wwDBLCD_transp);
    t->addWidget(c.lbl_transp);
    t->addWidget(rotulo(QStringLiteral("Placa"), c.DBEdit_placa, transportador));
    t->addWidget(c.DBEdit_placa);
    t->addStretch();

    auto* g = new QGridLayout;
    g->setVerticalSpacing(3);
    int l = 0;
    // This lambda hides the free function of the same name, hence the qualified call inside. It
    // advances l by one row per call, so the order of the calls below is the order on the page.
    auto fila = [&](const QString& texto, QWidget* buddy, std::initializer_list<QWidget*> ws) {
        l = vendadevol::fila(g, l, rotulo(texto, buddy, pagina), ws);
    };
    // The freight and delivery rows are lambdas because they are added at one of two places,
    // depending on juntos. Each must run exactly once, or a row would be missing or its controls
    // laid out twice.
    auto freteConta = [&] {
        fila(QStringLiteral("Frete por Conta do:"), c.EditFrete, {c.EditFrete, c.DBRG_fretecta});
    };
    auto entregar = [&] {
        fila(QStringLiteral("Entregar ?:"), c.EditEntregar, {c.EditEntregar, c.DBRG_entrega});
    };
    fila(QStringLiteral("Data da Saída"), c.DBEdit_dtsaida,
         {c.DBEdit_dtsaida, c.Calendar_dtsaida,
          rotulo(QStringLiteral("Hora da Saída"), c.DBEdit_hsaida, pagina), c.DBEdit_hsaida});
    if (juntos) freteConta();
    fila(QStringLiteral("Frete"), c.DBEdit_frete,
         {c.DBEdit_frete, rotulo(QStringLiteral("Financeiro"), c.DBEdit_financ, pagina), c.DBEdit_financ});
    if (juntos) entregar();
    auto volumes = [&] {
        fila(QStringLiteral("Quantidade"), c.DBEdit7,
             {c.DBEdit7, rotulo(QStringLiteral("Espécie"), c.DBEdit9, pagina), c.DBEdit9,
              rotulo(QStringLiteral("Marca"), c.DBEdit13, pagina), c.DBEdit13});
    };
    if (opcoes.volumesAntes) volumes();
    fila(QStringLiteral("Obs. Padrão"), c.wwDBLCD_observ, {c.wwDBLCD_observ, c.lbl_observ});
    // The observations skip fila because its trailing stretch would take the spare width; added
    // straight to column 1, they fill it. The increment sits on the second call so that caption
    // and field share a row.
    g->addWidget(rotulo(QStringLiteral("Observação"), c.DBEdit_obser, pagina), l, 0);
    g->addWidget(c.DBEdit_obser, l++, 1);
    g->addWidget(rotulo(QStringLiteral("Observação 2"), c.DBEdit16, pagina), l, 0);
    g->addWidget(c.DBEdit16, l++, 1);
    if (!opcoes.volumesAntes) volumes();
    if (!juntos) {
        freteConta();
        entregar();
    }
    fila(QStringLiteral("Pedido"), c.DBEdit17, {c.DBEdit17});
    g->setColumnStretch(1, 1);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(4, 4, 4, 4);
    v->addLayout(g);
    v->addWidget(transportador);
    v->addStretch();

    // Tab order as the fields stand on the page.
    std::vector<QWidget*> ordem = {c.DBEdit_dtsaida, c.DBEdit_hsaida};
    if (juntos) ordem.push_back(c.EditFrete);
    ordem.insert(ordem.end(), {c.DBEdit_frete, c.DBEdit_financ});
    if (juntos) ordem.push_back(c.EditEntregar);
    const std::initializer_list<QWidget*> vols = {c.DBEdit7, c.DBEdit9, c.DBEdit13};
    if (opcoes.volumesAntes) ordem.insert(ordem.end(), vols);
    ordem.insert(ordem.end(), {c.wwDBLCD_observ, c.DBEdit_obser, c.DBEdit16});
    if (!opcoes.volumesAntes) ordem.insert(ordem.end(), vols);
    if (!juntos) ordem.insert(ordem.end(), {c.EditFrete, c.EditEntregar});
    ordem.insert(ordem.end(), {c.DBEdit17, c.wwDBLCD_transp, c.DBEdit_placa});
    // Qt takes the tab order as pairs, so each field is chained to the one before it. Fifteen
    // fields need fourteen calls, starting at index 1.
    for (size_t i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    return pagina;
}

// Creates the tables and links them as master and detail, so moving the invoice moves the rest:
// invoice to items to guarantees, and invoice to receivables to their installments. The order of
// the lines matters, because a data source must exist before a detail can name it as master.
void iniciaTabelas(QObject* dono, const OpcoesDasTabelas& opcoes, DadosDaNota& t) {
    using counter::TabelaNomeada;
    auto fonte = [dono](bde::Table* tabela, const char* nome) {
        auto* f = new bde::DataSource(tabela, dono);
        f->setObjectName(QLatin1String(nome));
        return f;
    };
    // Links a detail by position: the first name in campos is matched with the first field of the
    // index in ordem, and so on. The index must therefore begin with the linked fields; extra
    // fields after them only sort the rows within one master.
    auto detalhe = [](bde::Table* tabela, const char* ordem, bde::DataSource* mestre, const char* campos) {
        tabela->SetIndexFieldNames(QLatin1String(ordem));
        tabela->SetMasterSource(mestre);
        tabela->SetMasterFields(QLatin1String(campos));
    };
    t.wwtbl_venddevol = TabelaNomeada(dono, "wwtbl_venddevol", "KALMIRO", "VENDDEVO.DB");
    // A null ordemDaNota leaves the invoice table in its default order.
    if (opcoes.ordemDaNota) t.wwtbl_venddevol->SetIndexFieldNames(QLatin1String(opcoes.ordemDaNota));
    t.wwsrc_venddevol = fonte(t.wwtbl_venddevol, "wwsrc_venddevol");
    t.wwTbl_venditem = TabelaNomeada(dono, "wwTbl_venditem", "KALMIRO", "VENDITEM.DB");
    detalhe(t.wwTbl_venditem, opcoes.ordemDosItens, t.wwsrc_venddevol, "CONTROLE");
    t.wwsrc_venditem = fonte(t.wwTbl_venditem, "wwsrc_venditem");
    t.wwtbl_grntvenda = TabelaNomeada(dono, "wwtbl_grntvenda", "KALMIRO", "VENDGRNT.DB");
    // Guarantees follow the current item by invoice and product together. If one invoice holds the
    // same product on two items, both show the same guarantee rows.
    detalhe(t.wwtbl_grntvenda, "CONTROLE;COD_PRODUTO", t.wwsrc_venditem, "CONTROLE;COD_PRODUTO");
    t.wwsrc_grntvenda = fonte(t.wwtbl_grntvenda, "wwsrc_grntvenda");
    t.wwTbl_ctasreceber = TabelaNomeada(dono, "wwTbl_ctasreceber", "KALMIRO", "CTARECEB.DB");
    detalhe(t.wwTbl_ctasreceber, "CONTROLE", t.wwsrc_venddevol, "CONTROLE");
    t.wwsrc_ctasreceber = fonte(t.wwTbl_ctasreceber, "wwsrc_ctasreceber");
    t.wwtbl_parcreceb = TabelaNomeada(dono, "wwtbl_parcreceb", "KALMIRO", "PARCRECE.DB");
    detalhe(t.wwtbl_parcreceb, "CONTROLE", t.wwsrc_ctasreceber, "CONTROLE");
    t.wwsrc_parcreceb = fonte(t.wwtbl_parcreceb, "wwsrc_parcreceb");

    t.wwTbl_prazos = TabelaNomeada(dono, "wwTbl_prazos", "KALMIRO", "ACADPRZO.DB");
    t.wwtbl_pedidos = TabelaNomeada(dono, "wwtbl_pedidos", "KALMIRO", "ACADPEDD.DB");
    t.wwsrc_pedidos = fonte(t.wwtbl_pedidos, "wwsrc_pedidos");
    t.wwtbl_pedditem = TabelaNomeada(dono, "wwtbl_pedditem", "KALMIRO", "PEDDITEM.DB");
    // With loads, an order's items are matched on two fields: PEDIDO with CODIGO, and CARGA with
    // CARGA. An order number that occurs in two loads then shows only the items of its own load.
    // This branch selects the index by name, so it cannot go through detalhe, which sets index
    // fields.
    if (opcoes.itensPorCarga) {
        t.wwtbl_pedditem->SetIndexName(QStringLiteral("PEDIDO;CARGA"));
        t.wwtbl_pedditem->SetMasterSource(t.wwsrc_pedidos);
        t.wwtbl_pedditem->SetMasterFields(QStringLiteral("CODIGO;CARGA"));
    } else {
        detalhe(t.wwtbl_pedditem, "PEDIDO", t.wwsrc_pedidos, "CODIGO");
    }
    // The orders' installments belong to the order screens, which declare them; the imports open them.
    t.wwtbl_parcelas = TabelaNomeada(dono, "wwtbl_parcelas", "KALMIRO", "Parcelas.db");
    t.wwtbl_precotbl = TabelaNomeada(dono, "wwtbl_precotbl", "KALMIRO", "PRECOTBL.DB");
    t.wwtbl_trib = TabelaNomeada(dono, "wwtbl_trib", "KALMIRO", "APRDTRIB.DB");
    t.wwtbl_MvtoProd = TabelaNomeada(dono, "wwtbl_MvtoProd", "KALMIRO", "MVTOPROD.DB");
    // This source starts without a table. Controls bound to it have no record to show until one is
    // attached.
    t.wwsrc_clientes = new bde::DataSource(dono);
    t.wwsrc_clientes->setObjectName(QStringLiteral("wwsrc_clientes"));

    // The interval is 15 seconds, but the timer is neither started nor connected here. The screen
    // has to do both.
    t.Timer1 = new QTimer(dono);
    t.Timer1->setObjectName(QStringLiteral("Timer1"));
    t.Timer1->setInterval(15000);
}

// Rereads what other stations may have changed. The invoices and items are reread only when
// naLista is true, and the guarantees are left alone when nosItens is true. The eight tables in
// the loop and the shared registers are refreshed on each call, so core::T_Inicial must already
// exist.
void refrescaTabelas(DadosDaNota& t, bool naLista, bool nosItens) {
    if (naLista) {
        refresca(t.wwtbl_venddevol);
        refresca(t.wwTbl_venditem);
    }
    for (bde::Table* tabela : {t.wwtbl_MvtoProd, t.wwtbl_trib, t.wwTbl_ctasreceber, t.wwTbl_prazos,
                               t.wwtbl_pedidos, t.wwtbl_pedditem, t.wwtbl_parcreceb, t.wwtbl_precotbl})
        refresca(tabela);
    if (!nosItens) refresca(t.wwtbl_grntvenda);
    refrescaCadastros(*core::T_Inicial);
}

// Builds the two upper pages by calling acesso first and manutencao second, before returning. The
// second builder may therefore use controls made by the first, and both may capture the caller's
// locals by reference.
void montaJanela(vcl::TForm* form, const std::function<QWidget*()>& acesso,
                 const std::function<QWidget*()>& manutencao, bool botoesEmCima, JanelaDaNota& j) {
    j.AbaSuperior = new vcl::TPageControl(form);
    j.AbaSuperior->setObjectName(QStringLiteral("AbaSuperior"));
    // The pairs hold pointers to the two functions to avoid copying them. They stay valid because
    // the parameters outlive the loop.
    for (const auto& [titulo, pagina] :
         {std::pair{QStringLiteral("&Acesso"), &acesso}, {QStringLiteral("&Manutenção"), &manutencao}}) {
        auto* l = new QVBoxLayout(j.AbaSuperior->AddPage(titulo));
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget((*pagina)());
    }
    j.bbtn_ajuda = counter::BotaoDaTela(form, "bbtn_ajuda", QStringLiteral("Aj&uda"));
    // Neither button takes focus, so clicking one does not pull the cursor out of the field being
    // typed in.
    j.bbtn_ajuda->setFocusPolicy(Qt::NoFocus);
    j.bbtn_sair = counter::BotaoDaTela(form, "bbtn_sair", QStringLiteral("&Sair"));
    j.bbtn_sair->setToolTip(QStringLiteral("Retorna ao Menu Principal"));
    j.bbtn_sair->setFocusPolicy(Qt::NoFocus);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(j.bbtn_ajuda);
    botoes->addWidget(j.bbtn_sair);
    auto* tudo = new QVBoxLayout(form);
    tudo->setContentsMargins(6, 6, 6, 6);
    tudo->setSpacing(4);
    if (botoesEmCima) tudo->addLayout(botoes);
    tudo->addWidget(j.AbaSuperior, 1);
    if (!botoesEmCima) tudo->addLayout(botoes);
}

// Creates the list controls but places only the order and search boxes, in a row that belongs to
// no layout yet. The caller may add to that row and then must pass it to arrumaAcesso, which
// installs it together with the grid.
QHBoxLayout* montaLista(QWidget* pagina, bde::DataSource* fonte, bool daCarga, ListaDaNota& l) {
    l.wwKeyCombo1 = new vcl::TwwKeyCombo(pagina);
    l.wwKeyCombo1->setObjectName(QStringLiteral("wwKeyCombo1"));
    l.wwKeyCombo1->SetDataSource(fonte);
    l.wwKeyCombo1->SetPrimaryCaption(QStringLiteral("CONTROLE"));
    l.wwIncrS1 = new vcl::TwwIncrementalSearch(pagina);
    l.wwIncrS1->setObjectName(QStringLiteral("wwIncrS1"));
    l.wwIncrS1->SetDataSource(fonte);
    l.wwIncrS1->SetCharCase(vcl::ecUpperCase);
    l.wwDBGrid1 = new vcl::TwwDBGrid(pagina);
    l.wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    l.wwDBGrid1->SetReadOnly(true);
    // Tags each column with the screens it belongs to: both, the plain invoice or the load
    // invoice.
    enum Em { Ambas, SoNota, SoCarga };
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        Em em;
    };
    static const Coluna colunas[] = {{"CONTROLE", "Controle", 9, Ambas},
                                     {"CARGA", "Carga", 7, SoCarga},
                                     {"NRO_NOTA", "Nota Fiscal", 12, Ambas},
                                     {"SER_NOTA", "Série", 6, Ambas},
                                     {"DT_EMISS", "Emissão", 10, Ambas},
                                     {"COD_CLIENTE", "Cliente", 8, Ambas},
                                     {"CFOP", "Cod.Fiscal", 11, Ambas},
                                     {"ENTREGA", "Entregar ?", 11, Ambas},
                                     {"VENDEDOR", "Vendedor", 9, Ambas},
                                     {"PRACA_CLI", "Praça", 7, SoNota},
                                     {"DT_SAIDA", "Dt.Saída", 10, Ambas},
                                     {"HR_SAIDA", "Hora", 5, Ambas},
                                     {"VL_FRETE", "Vlr.Frete", 10, Ambas},
                                     {"ICM_FRETE", "ICM Frete", 10, Ambas},
                                     {"ENC_FIN", "Enc.Financeiros", 16, Ambas},
                                     {"ICM_ENC", "ICM Encargos", 13, Ambas},
                                     {"VL_DESC", "Desconto", 10, SoNota},
                                     {"NOME_CLI", "Nome do Cliente", 30, Ambas},
                                     {"TIPO_NOTA", "Tipo", 11, Ambas},
                                     {"TOT_PROD", "Total Produtos", 15, SoNota},
                                     {"VL_IPI", "IPI", 10, SoNota},
                                     {"VL_ICM", "ICMs", 10, SoNota},
                                     {"TOT_NOTA", "Total Nota", 12, Ambas},
                                     {"FPAGTO", "Forma Pagto", 12, Ambas},
                                     {"PEDD_IMP", "Pedido", 7, Ambas},
                                     {"AUXILIAR", "Conta", 6, SoNota}};
    std::vector<vcl::GridColumn> grade;
    // A column stays if it is common or its tag matches daCarga. Of the 26 columns, six are SoNota
    // and one is SoCarga, so the load list shows 20 and the plain list 25.
    for (const Coluna& c : colunas)
        if (c.em == Ambas || (c.em == SoCarga) == daCarga)
            grade.push_back({QLatin1String(c.campo), QString::fromUtf8(c.titulo), c.largura});
    l.wwDBGrid1->SetColumns(grade);
    l.wwDBGrid1->SetDataSource(fonte);
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(QStringLiteral("&Ordem"), l.wwKeyCombo1, pagina));
    topo->addWidget(l.wwKeyCombo1, 1);
    topo->addWidget(rotulo(QStringLiteral("&Consulta"), l.wwIncrS1, pagina));
    // The stretch factors 1 and 2 give the search box twice the share of spare width that the
    // order combo gets.
    topo->addWidget(l.wwIncrS1, 2);
    return topo;
}

// Completes the access page: the row from montaLista on top, the grid below it, and whatever lado
// adds to the right of the grid. Tab starts on the grid, then visits the order and search boxes.
void arrumaAcesso(QWidget* pagina, QHBoxLayout* topo, const std::function<void(QHBoxLayout*)>& lado,
                  ListaDaNota& l) {
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(l.wwDBGrid1, 1);
    // Called without a test, so lado must hold a function; an empty std::function would throw
    // here. A screen with nothing to add passes one that does nothing.
    lado(corpo);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(topo);
    v->addLayout(corpo, 1);
    ordemDeTab({l.wwDBGrid1, l.wwKeyCombo1, l.wwIncrS1});
}

// Moves the tab bar and the page stack together; they are separate widgets and share only the
// index. QTabBar emits currentChanged inside setCurrentIndex, so trocandoAba is true during that
// call and lets a slot tell this move from a click by the user.
void ManutencaoDaNota::vaiParaAba(int aba) {
    trocandoAba = true;
    AbaInferior->setCurrentIndex(aba);
    trocandoAba = false;
    Paginas->setCurrentIndex(aba);
}

// Puts the screen in its resting state: list page on top, first lower page selected, and
// navigation, exit and delete enabled. The other buttons are not touched.
void comecaNaLista(JanelaDaNota& j, ManutencaoDaNota& m) {
    j.AbaSuperior->SetActivePage(0);
    m.vaiParaAba(0);
    for (QWidget* w : std::initializer_list<QWidget*>{m.navegador, j.bbtn_sair, m.bbtn_exclui})
        w->setEnabled(true);
}

// Returns false after warning the user, so callers can simply stop. The warning appears only for
// an empty table.
bool temDocumento(const bde::Table& v) {
    if (!v.IsEmpty()) return true;
    vcl::MessageDlg(QStringLiteral("É necessário que haja registros para Manutenção"), vcl::mtWarning,
                    vcl::mbOK);
    return false;
}

// While digitando is true the return to the list is refused: the user is told to save or cancel,
// and the lower pages go back to the first one. The upper tab is not changed here, so on false the
// caller has to keep it on maintenance.
bool podeVoltarALista(bool digitando, ManutencaoDaNota& m) {
    if (!digitando) return true;
    vcl::MessageDlg(QStringLiteral("É necessário Gravar ou Cancelar a operação."), vcl::mtWarning, vcl::mbOK);
    m.vaiParaAba(0);
    return false;
}

// The grid only displays the items. Being read-only, it leaves their editing to other controls.
vcl::TwwDBGrid* gradeDosItens(QWidget* pagina, bde::DataSource* itens) {
    auto* g = new vcl::TwwDBGrid(pagina);
    g->setObjectName(QStringLiteral("wwDBGrid2"));
    g->SetReadOnly(true);
    g->SetColumns({{QStringLiteral("COD_PRODUTO"), QStringLiteral("Produto"), 14},
                   {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantid."), 10},
                   {QStringLiteral("VL_UNITARIO"), QStringLiteral("Vlr.Unitário"), 13},
                   {QStringLiteral("VL_TOTAL"), QStringLiteral("Valor Total"), 12},
                   {QStringLiteral("PERC_DESC"), QStringLiteral("% Desc."), 8},
                   {QStringLiteral("VL_DESC"), QStringLiteral("Valor Desconto"), 15},
                   {QStringLiteral("COD_SITTRIB"), QStringLiteral("Sit.Trib."), 10},
                   {QStringLiteral("PERC_ICMS"), QStringLiteral("% ICMs"), 7},
                   {QStringLiteral("REDU_ICMS"), QStringLiteral("% Redução ICMs"), 15},
                   {QStringLiteral("VL_ICMS"), QStringLiteral("Vlr.ICMs"), 10},
                   {QStringLiteral("PERC_IPI"), QStringLiteral("% IPI"), 6},
                   {QStringLiteral("VL_IPI"), QStringLiteral("Vlr.IPI"), 10}});
    g->SetDataSource(itens);
    return g;
}

// The lookup field is Tipo itself, so TPAGTO receives the description shown in the list, not a
// code. The lookup table still has to be set by the caller.
vcl::TwwDBLookupCombo* tipoDePagamento(QWidget* pai, bde::DataSource* nota, int caracteres) {
    auto* c = new vcl::TwwDBLookupCombo(pai);
    c->setObjectName(QStringLiteral("TipoPagamento"));
    c->SetDataSource(nota);
    c->SetDataField(QStringLiteral("TPAGTO"));
    c->SetSelected({QStringLiteral("Tipo\t30\tTipo")});
    c->SetLookupField(QStringLiteral("Tipo"));
    largura(c, caracteres);
    return c;
}

// Chains neighbours in the order given. The first control has nothing before it, so an empty list
// or a single control changes nothing. The pointers after the first are passed on untested and
// must not be null.
void ordemDeTab(std::initializer_list<QWidget*> controles) {
    QWidget* anterior = nullptr;
    for (QWidget* c : controles) {
        if (anterior) QWidget::setTabOrder(anterior, c);
        anterior = c;
    }
}

// Assembles the maintenance page: tab bar, page stack, and a bottom row with navigator and
// buttons. The tab captions are fixed at four, so paginas must bring four builders in that same
// order, because vaiParaAba uses one index for both.
QWidget* montaManutencao(QWidget* dono, bde::DataSource* fonte,
                         const std::vector<std::function<QWidget*()>>& paginas,
                         const std::function<void(QWidget*, std::vector<QPushButton*>&)>& botoes,
                         ManutencaoDaNota& m) {
    auto* pagina = new QWidget(dono);
    // A bare tab bar with its own stack does not switch pages by itself. This lets a screen check
    // a tab change before showing the page, and it has to connect the bar to do so.
    m.AbaInferior = new QTabBar(pagina);
    m.AbaInferior->setObjectName(QStringLiteral("AbaInferior"));
    m.AbaInferior->setFocusPolicy(Qt::NoFocus);
    for (const char* aba : {"&1 Principal", "&2 Dados Complementares", "&3 Produtos", "&4 Faturamento"})
        m.AbaInferior->addTab(QString::fromUtf8(aba));
    m.Paginas = new QStackedWidget(pagina);
    m.Paginas->setObjectName(QStringLiteral("Paginas"));
    for (const auto& monta : paginas)
        m.Paginas->addWidget(monta());

    m.navegador = navegadorDaNota(pagina, fonte);
    m.bbtn_grava = counter::BotaoDaTela(pagina, "bbtn_grava", QStringLiteral("&Grava"));
    m.bbtn_grava->setToolTip(QStringLiteral("Grava os Dados Digitados"));
    m.bbtn_exclui = counter::BotaoDaTela(pagina, "bbtn_exclui", QStringLiteral("&Exclui"));
    m.bbtn_exclui->setToolTip(QStringLiteral("Exclui Nota Fiscal"));
    m.BBtn_ImpNF = counter::BotaoDaTela(pagina, "BBtn_ImpNF", QStringLiteral("&Imprime "));
    m.BBtn_ImpNF->setToolTip(QStringLiteral("Imprime Nota Fiscal"));
    m.BitBtn1 = counter::BotaoDaTela(pagina, "BitBtn1", QStringLiteral("&Receita"));
    std::vector<QPushButton*> todos = {m.bbtn_grava, m.bbtn_exclui, m.BBtn_ImpNF, m.BitBtn1};
    // The callback is optional. It gets the list by reference and may add, remove or reorder
    // buttons; the list it leaves is what the row below lays out, from left to right.
    if (botoes) botoes(pagina, todos);

    auto* linha = new QHBoxLayout;
    linha->addWidget(m.navegador);
    linha->addStretch();
    for (QPushButton* b : todos)
        linha->addWidget(b);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(m.AbaInferior);
    v->addWidget(m.Paginas, 1);
    v->addLayout(linha);
    return pagina;
}

// Builds the billing page with an installment grid the user can edit and a read-only payment
// summary beside it. direita is an output: it is overwritten with the right-hand column so that
// the caller can add more controls under the button.
QWidget* montaFaturamento(QWidget* dono, bde::DataSource* receber, bool situacaoNoTitulo,
                          FaturamentoDaNota& c, QBoxLayout*& direita) {
    auto* pagina = new QWidget(dono);
    c.wwDBGrid3 = new vcl::TwwDBGrid(pagina);
    c.wwDBGrid3->setObjectName(QStringLiteral("wwDBGrid3"));
    c.wwDBGrid3->SetReadOnly(false);
    c.wwDBGrid3->SetColumns({{QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 12},
                             {QStringLiteral("VENCTO"), QStringLiteral("Vencimento"), 11},
                             {QStringLiteral("VALOR"), QStringLiteral("Valor"), 12},
                             {QStringLiteral("COD_PARC"), QStringLiteral("Pzo."), 5}});
    c.wwDBGrid3->SetDataSource(receber);
    auto* pagamento = new QGroupBox(situacaoNoTitulo ? QStringLiteral("Situação") : QString(), pagina);
    auto* p = new QGridLayout(pagamento);
    int l = 0;
    for (auto [texto, dado] : {std::pair{"Data", "DT_PAGTO"},
                               {"Valor Nominal", "VL_PAGTO"},
                               {"Valor Juros", "VL_JUROS"},
                               {"Valor Descontos", "VL_DESCONTO"},
                               {"Saldo", "VL_SALDO"}}) {
        p->addWidget(rotulo(QString::fromUtf8(texto), nullptr, pagamento), l, 0);
        // The caption uses l and the field uses l++, so both land on the same row. The five values
        // take rows 0 to 4 and leave l at 5.
        p->addWidget(campo(pagamento, "", receber, dado, 12, true), l++, 1);
    }
    // When the group has no title, the word goes in row 5, under the balance, as a plain caption.
    if (!situacaoNoTitulo) p->addWidget(rotulo(QStringLiteral("Situação"), nullptr, pagamento), l++, 0);
    c.btn_geraparc = counter::BotaoDaTela(pagina, "btn_geraparc", QStringLiteral("Gerar &Parcelas"));
    direita = new QVBoxLayout;
    direita->addWidget(pagamento);
    direita->addWidget(c.btn_geraparc);
    auto* h = new QHBoxLayout(pagina);
    h->setContentsMargins(4, 4, 4, 4);
    h->addWidget(c.wwDBGrid3, 1);
    // Until this call the right column has no parent; adding it here gives it to the page, which
    // then deletes it.
    h->addLayout(direita);
    return pagina;
}

// Builds no controls. montaTela does that later, once wwsrc_venddevol has been created.
TelaDaNota::TelaDaNota(QWidget* owner) : vcl::TForm(owner) {}

// Call this after the complementary page is built, since it uses the pointers filled in there. The
// key handlers receive the character by reference, which is how they can change or drop it.
void TelaDaNota::ligaComplementares() {
    QObject::connect(Calendar_dtsaida, &QPushButton::clicked, this, [this] { Calendar_dtsaidaClick(); });
    OnKeyPress(EditFrete, [this](QChar& key) { EditFreteKeyPress(key); });
    OnExit(EditFrete, [this] { EditFreteExit(); });
    OnExit(DBEdit_frete, [this] { DBEdit_freteExit(); });
    OnExit(DBEdit_financ, [this] { DBEdit_financExit(); });
    OnKeyPress(EditEntregar, [this](QChar& key) { EditEntregarKeyPress(key); });
    OnExit(EditEntregar, [this] { EditEntregarExit(); });
}

// Changes caption, dialog title and lookup table together, so the search matches what the label
// says. The code is kept in the same COD_CLIENTE field for customers and suppliers; only the table
// used to look it up differs.
void TelaDaNota::ligaParceiro(bool cliente) {
    core::TT_Inicial& f = *core::T_Inicial;
    lbl_cliforn->setText(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    wwDBLCD_cliente->SetCaption(cliente ? QStringLiteral("Clientes") : QStringLiteral("Fornecedores"));
    wwDBLCD_cliente->SetLookupTable(cliente ? f.wwtbl_clientes : f.wwTbl_forn);
}

// Ignores a null, disabled or hidden control. isVisibleTo asks whether it would show once the form
// does, so this works before the form is on screen but refuses a control on a page that is not
// current. The Tab reason makes a line edit select its text, as when the user tabs into it.
void TelaDaNota::foca(QWidget* controle) {
    if (!controle || !controle->isEnabled() || !controle->isVisibleTo(this)) return;
    controle->setFocus(Qt::TabFocusReason);
}

// Passes this form as both the window and the maintenance struct, so the builders fill its own
// members. botoes is captured by reference, which holds because montaJanela runs the builders
// before it returns. The four page builders follow the order of the tab captions.
void TelaDaNota::montaTela(bool botoesEmCima,
                           const std::function<void(QWidget*, std::vector<QPushButton*>&)>& botoes) {
    montaJanela(
        this, [this] { return montaAcesso(); },
        [this, &botoes] {
            return montaManutencao(
                this, wwsrc_venddevol,
                {[this] { return montaPrincipal(); }, [this] { return montaComplementares(); },
                 [this] { return montaProdutos(); }, [this] { return montaFaturamento(); }},
                botoes, *this);
        },
        botoesEmCima, *this);
}

void TelaDaNota::guardaChaves(const ChavesDoCfop& chaves) {
    CalcIcms = chaves.calcIcms;
    CalcFunr = chaves.calcFunr;
    CalcIpi = chaves.calcIpi;
}

// Starts an edit only when the invoice is not already being edited and there is a record. On an
// empty table nothing happens, so a caller cannot assume the table is in edit state afterwards.
void TelaDaNota::editaCabecalho() {
    if (!editando(*wwtbl_venddevol) && !wwtbl_venddevol->IsEmpty()) wwtbl_venddevol->Edit();
}

// The calendar opens on the current departure date. Cancelling returns no value and leaves the
// field as it was, but the focus goes on to the departure time either way.
void TelaDaNota::Calendar_dtsaidaClick() {
    bde::Table& v = *wwtbl_venddevol;
    if (const std::optional<QDate> dia =
            vcl::SelectDate(this, v.FieldByName(QStringLiteral("DT_SAIDA")).AsDate()))
        grava(v, "DT_SAIDA", *dia);
    foca(DBEdit_hsaida);
}

// Control characters such as Backspace pass, so editing still works. Any other key except 1 or 2
// becomes a null character, the VCL way of discarding it: typing 3 enters nothing.
void TelaDaNota::EditFreteKeyPress(QChar& key) {
    if (key.isNull() || key.category() == QChar::Other_Control) return;
    if (key != QLatin1Char('1') && key != QLatin1Char('2')) key = QChar();
}

// Turns the typed key into the stored word: 1 gives Emitente and any other text gives
// Destinatário. An empty box keeps the present value, so tabbing through does not change the
// record, and nothing is written outside edit state.
void TelaDaNota::EditFreteExit() {
    const QString t = EditFrete->text();
    if (t.isEmpty() || !editando(*wwtbl_venddevol)) return;
    grava(*wwtbl_venddevol, "CTA_FRETE",
          t == QLatin1String("1") ? QStringLiteral("Emitente") : QStringLiteral("Destinatário"));
}

// Accepts S and N in either case and replaces the key with its capital, so s is entered as S.
// Control characters pass unchanged and the rest are dropped.
void TelaDaNota::EditEntregarKeyPress(QChar& key) {
    if (key.isNull() || key.category() == QChar::Other_Control) return;
    const QChar m = key.toUpper();
    key = (m == QLatin1Char('S') || m == QLatin1Char('N')) ? m : QChar();
}

// Capitalises again because text set by code does not pass through the key handler. S gives Sim
// and anything else gives Não; an empty box, or a table not in edit state, leaves ENTREGA alone.
void TelaDaNota::EditEntregarExit() {
    const QString t = EditEntregar->text().toUpper();
    if (t.isEmpty() || !editando(*wwtbl_venddevol)) return;
    grava(*wwtbl_venddevol, "ENTREGA",
          t == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não"));
}

// With a freight above zero, say 150.00, the focus is sent to the financial charges. With zero it
// goes wherever the user was moving.
void TelaDaNota::DBEdit_freteExit() {
    if (numero(*wwtbl_venddevol, "VL_FRETE") > 0) foca(DBEdit_financ);
}

// A charge above zero jumps straight to the standard note, past the delivery or volume fields when
// the page options put them in between. With no charge, the normal tab order visits them.
void TelaDaNota::DBEdit_financExit() {
    if (numero(*wwtbl_venddevol, "ENC_FIN") > 0) foca(wwDBLCD_observ);
}

} // namespace notas::vendadevol
