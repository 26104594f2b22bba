/*
 * Lists the customers born in the month typed on the screen. The button and the Enter key lead to
 * the same method, which walks the screen's own customer table from first to last and filters in
 * code, without a query. The key combo is tied to that same table, so the order chosen there is
 * the order of the walk.
 */
#include "RelatorioNiver.h"

#include "ImpressoraTexto.h"
#include "RelEstatisticas.h"
#include "RelVendas.h"
#include "TabelasTrabalho.h"

#include "platform/bde/DataSource.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/vcl/KeyCombo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

TRelNiver::TRelNiver(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("RelNiver"));
    SetCaption(QStringLiteral("Relatório de Aniversáriantes"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    wwtbl_clientes = new bde::Table(this);
    wwtbl_clientes->SetTableName(QStringLiteral("ACADCLIE.DB"));
    wwtbl_clientes->Open();
    wwsrc_clientes = new bde::DataSource(wwtbl_clientes, this);

    auto* layout = new QVBoxLayout(this);
    auto* mes = new QHBoxLayout;
    mes->addWidget(new QLabel(QStringLiteral("Mês do Aniversário"), this));
    Mes = new QLineEdit(this);
    Mes->setObjectName(QStringLiteral("Mes"));
    mes->addWidget(Mes);
    mes->addStretch();
    layout->addLayout(mes);
    auto* ordem = new QHBoxLayout;
    ordem->addWidget(new QLabel(QStringLiteral("Ordem do Relatório"), this));
    wwKeyCombo1 = new vcl::TwwKeyCombo(this);
    wwKeyCombo1->setObjectName(QStringLiteral("wwKeyCombo1"));
    wwKeyCombo1->SetDataSource(wwsrc_clientes);
    ordem->addWidget(wwKeyCombo1, 1);
    layout->addLayout(ordem);
    BotoesDoRelatorio(*this, layout, BBtn_gerar, BBtn_sair, nullptr, [this] { BBtn_gerarClick(); });

    // Enter in the month runs the report at once.
    SetEnterMovesNext(Mes, false);
    OnKeyDown(Mes, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        key = 0;
        BBtn_gerarClick();
    });
    TabelasCabecalho(this, wwtbl_parametros, Table1, PrintFast1);
}

TRelNiver::~TRelNiver() = default;

void TRelNiver::BBtn_gerarClick() {
    SemFalhaSolta([this] {
        const QString mes = Mes->text();
        CabecalhoTexto cab;
        cab.Title2 = QStringLiteral("RELATÓRIO DE ANIVERÁRIANTES - MÊS:") + mes;
        // Pairs of caption and print column, parted by semicolons; the row texts below use the
        // same columns 0, 10, 55, 70 and 95.
        cab.ColHeader1 = QStringLiteral("CODIGO,0;NOME,10;DATA NASC.,55;TELEFONE,70;CIDADE,95");
        SaidaTexto s(PrintFast1.get(), wwtbl_parametros, Table1);
        if (!s.Inicia(cab, 132)) return;
        // Feito is reached after the last row, so a run broken off by an exception never gets to
        // it.
        RelatorioIniciado iniciado(*PrintFast1);
        bde::Table& c = *wwtbl_clientes;
        // The table has been open since the screen was built, so it is refreshed to take in later
        // changes.
        c.Refresh();
        // The month is compared as typed: "3" finds nobody, "03" the customers born in March.
        bool algum = false;
        for (c.First(); !c.Eof(); c.Next()) {
            const QString nascimento = TextoCampo(c, "DATA_NASC");
            // Characters 3 and 4 of a day-first date are the month: "15/03/1980" gives "03". A
            // change in the date format would break this filter.
            if (nascimento.mid(3, 2) != mes) continue;
            algum = true;
            s.Texto(TextoCampo(c, "CODIGO"), 0);
            s.Texto(TextoCampo(c, "NOME"), 10);
            s.Texto(nascimento, 55);
            s.Texto(TextoCampo(c, "FONE"), 70);
            s.Texto(TextoCampo(c, "CIDADE"), 95, true);
        }
        // With no customer found, SoCabecalho is called in place of the rows.
        if (!algum) s.SoCabecalho();
        iniciado.Feito();
        s.Fecha(CodigoTexto::Comprimido);
        vcl::ProcessMessages();
    });
}

} // namespace reports
