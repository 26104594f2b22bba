#include "Auto0021Tela.h"

#include "Auto0021Rotinas.h"
#include "core/Auto0000.h"
#include "counter/Balcao.h"
#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/DBNavigator.h"
#include "platform/vcl/LookupDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace notas::vendadevol {

QLabel* rotulo(const QString& texto, QWidget* campo, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    if (campo) l->setBuddy(campo);
    return l;
}

QLabel* descricao(QWidget* pai, const char* nome, int caracteres) {
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setMinimumWidth(l->fontMetrics().averageCharWidth() * caracteres);
    return l;
}

void largura(QWidget* w, int caracteres) {
    w->setFixedWidth(w->fontMetrics().averageCharWidth() * caracteres + 18);
}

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
        c->SetSelected(colunas);
        c->SetLookupField(QStringLiteral("CODIGO"));
    }
    // Its code in full beside the button that opens the list: codes are digits, wider than the average.
    c->setFixedWidth(c->fontMetrics().horizontalAdvance(QString(caracteres, QLatin1Char('0'))) + 18 + 20);
    return c;
}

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

QGroupBox* totais(QWidget* pai, bde::DataSource* fonte, const QString& titulo,
                  std::initializer_list<std::pair<const char*, const char*>> campos, int colunas) {
    auto* g = new QGroupBox(titulo, pai);
    auto* grade = new QGridLayout(g);
    int i = 0;
    for (auto [texto, dado] : campos) {
        vcl::TDBEdit* e = campo(g, "", fonte, dado, 13, true);
        e->setAlignment(Qt::AlignRight);
        grade->addWidget(rotulo(QString::fromUtf8(texto), nullptr, g), i / colunas, (i % colunas) * 2);
        grade->addWidget(e, i / colunas, (i % colunas) * 2 + 1);
        ++i;
    }
    return g;
}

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
                  5);
}

vcl::TDBNavigator* navegadorDaNota(QWidget* pai, bde::DataSource* fonte) {
    auto* navegador = new vcl::TDBNavigator(pai);
    navegador->setObjectName(QStringLiteral("navegador"));
    navegador->SetDataSource(fonte);
    const std::pair<vcl::TNavigateBtn, const char*> dicas[] = {{vcl::nbFirst, "Início do Arquivo"},
                                                               {vcl::nbPrior, "Registro Anterior"},
                                                               {vcl::nbNext, "Próximo Registro"},
                                                               {vcl::nbLast, "Final do Arquivo"}};
    for (auto [botao, dica] : dicas)
        navegador->Buttons(botao)->setToolTip(QString::fromUtf8(dica));
    return navegador;
}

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
    i.FieldByName(QStringLiteral("QUANTIDADE")).DisplayFormat = quantidade;
    for (const char* c : {"VL_UNITARIO", "VL_TOTAL", "VL_DESC", "VL_ICMS", "VL_IPI"})
        i.FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral("##,###,##0.00");
    for (const char* c : {"PERC_DESC", "PERC_ICMS", "REDU_ICMS", "PERC_IPI"})
        i.FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral("##0.00");
    for (const char* c : {"VALOR", "VL_PAGTO", "VL_JUROS", "VL_DESCONTO", "VL_SALDO"})
        r.FieldByName(QLatin1String(c)).DisplayFormat = QStringLiteral("##,###,##0.00");
    r.FieldByName(QStringLiteral("DT_PAGTO")).EditMask = QStringLiteral("!99/99/0000;1;_");
}

std::array<bde::Table*, 12> cadastrosContados(const core::TT_Inicial& f) {
    return {f.wwTbl_forn,     f.wwtbl_clientes, f.wwTbl_vendedor, f.wwTbl_trans,
            f.wwTbl_cfop,     f.wwtbl_observ,   f.wwtbl_produto,  f.wwtbl_Fpagto,
            f.wwtbl_tblpreco, f.wwTbl_PlanoCta, f.wwTbl_MovCaixa, f.wwTbl_SldCaixa};
}

void refrescaCadastros(core::TT_Inicial& f) {
    for (bde::Table* t : {f.wwtbl_clientes, f.wwTbl_forn, f.wwTbl_vendedor, f.wwTbl_trans, f.wwTbl_cfop,
                          f.wwtbl_observ, f.wwtbl_produto, f.wwtbl_Fpagto, f.wwtbl_parametros, f.wwtbl_mestre,
                          f.wwtbl_tblpreco, f.wwTbl_PlanoCta})
        refresca(t);
}

void montaParceiro(QWidget* pagina, bde::DataSource* nota, bde::DataSource* clientes, CamposDoParceiro& c) {
    c.DBRG_CliForn = new vcl::TDBRadioGroup(pagina);
    c.DBRG_CliForn->setObjectName(QStringLiteral("DBRG_CliForn"));
    c.DBRG_CliForn->SetItems({QStringLiteral("Cliente"), QStringLiteral("Fornecedor")});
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

QWidget* montaComplementares(QWidget* pai, bde::DataSource* fonte, const OpcoesComplementares& opcoes,
                             CamposComplementares& c) {
    auto* pagina = new QWidget(pai);
    const bool juntos = opcoes.escolhasJuntoAoFrete;
    c.DBEdit_dtsaida = campo(pagina, "DBEdit_dtsaida", fonte, "DT_SAIDA", 10);
    c.Calendar_dtsaida = counter::BotaoDaTela(pagina, "Calendar_dtsaida", QStringLiteral("..."));
    c.Calendar_dtsaida->setFocusPolicy(Qt::NoFocus);
    c.Calendar_dtsaida->setFixedWidth(c.Calendar_dtsaida->fontMetrics().averageCharWidth() * 3 + 16);
    c.DBEdit_hsaida = campo(pagina, "DBEdit_hsaida", fonte, "HR_SAIDA", 5);
    c.EditFrete = linha(pagina, "EditFrete", 1);
    c.EditFrete->setMaxLength(1);
    const QStringList contas = {QStringLiteral("Emitente"), QStringLiteral("Destinatário")};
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
    auto fila = [&](const QString& texto, QWidget* buddy, std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws)
            h->addWidget(w);
        h->addStretch();
        g->addWidget(rotulo(texto, buddy, pagina), l, 0);
        g->addLayout(h, l++, 1);
    };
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
    fila(QStringLiteral("Obs. Padrão"), c.wwDBLCD_observ, {c.wwDBLCD_observ, c.lbl_observ});
    g->addWidget(rotulo(QStringLiteral("Observação"), c.DBEdit_obser, pagina), l, 0);
    g->addWidget(c.DBEdit_obser, l++, 1);
    g->addWidget(rotulo(QStringLiteral("Observação 2"), c.DBEdit16, pagina), l, 0);
    g->addWidget(c.DBEdit16, l++, 1);
    fila(QStringLiteral("Quantidade"), c.DBEdit7,
         {c.DBEdit7, rotulo(QStringLiteral("Espécie"), c.DBEdit9, pagina), c.DBEdit9,
          rotulo(QStringLiteral("Marca"), c.DBEdit13, pagina), c.DBEdit13});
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
    ordem.insert(ordem.end(),
                 {c.wwDBLCD_observ, c.DBEdit_obser, c.DBEdit16, c.DBEdit7, c.DBEdit9, c.DBEdit13});
    if (!juntos) ordem.insert(ordem.end(), {c.EditFrete, c.EditEntregar});
    ordem.insert(ordem.end(), {c.DBEdit17, c.wwDBLCD_transp, c.DBEdit_placa});
    for (size_t i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    return pagina;
}

} // namespace notas::vendadevol
