/*
 * Asks for a state in a small dialog and prints its customers from ACADCLIE. The constructor sets
 * up the edit, the buttons, the query and the header tables with the printer object. The button
 * runs BBtn_gerarClick, which reopens the query for the typed state, starts the text output, makes
 * one LinhasCliente call per row and then closes the output.
 */
#include "RelCliEstado.h"

#include "ImpressoraTexto.h"
#include "RelEstatisticas.h"
#include "RelVendas.h"
#include "TabelasTrabalho.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

TRelCliUF::TRelCliUF(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("RelCliUF"));
    SetCaption(QStringLiteral("Relatório de Clientes por Estado"));
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poMainFormCenter);
    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Estado"), this));
    UF = EditSeis(this, "UF");
    linha->addWidget(UF);
    linha->addStretch();
    layout->addLayout(linha);
    BotoesDoRelatorio(*this, layout, BBtn_gerar, BBtn_sair, nullptr, [this] { BBtn_gerarClick(); });
    wwQ_Clientes = new bde::Query(this);
    TabelasCabecalho(this, wwtbl_parametros, Table1, PrintFast1);
}

// Defined here because the header only forward-declares ImpressoraTexto, and the unique_ptr in
// PrintFast1 needs the full class to delete it.
TRelCliUF::~TRelCliUF() = default;

void TRelCliUF::BBtn_gerarClick() {
    SemFalhaSolta([this] {
        bde::Query& q = *wwQ_Clientes;
        q.Close();
        q.SetSQL(QStringLiteral("SELECT * FROM ACADCLIE WHERE UF = :uf ORDER BY CIDADE, NOME"));
        // The state is bound even when the edit is empty. The condition stays in place, so an
        // empty edit does not widen the list to every state.
        q.ParamByName(QStringLiteral("uf")).SetAsString(UF->text());
        q.Open();
        CabecalhoTexto cab;
        cab.Title2 = QStringLiteral("RELACAO DE CLIENTES POR ESTADO");
        cab.ColHeader1 =
            QStringLiteral("CODIGO,0;EMPRESA,9;CIDADE,52;TELEFONE,75;CONTATO,95;REPRESENTANTE,114");
        cab.ColHeader2 = QStringLiteral("ENDEREÇO,9;BAIRRO,52;UF,72;CEP,75;INSCRIÇÃO ESTADUAL,95;CNPJ,114");
        SaidaTexto s(PrintFast1.get(), wwtbl_parametros, Table1);
        if (!s.Inicia(cab, 132)) return;
        RelatorioIniciado iniciado(*PrintFast1);
        LeitorCadastro vendedor(QStringLiteral("ACADVEND"), QStringLiteral("NOME"));
        if (q.IsEmpty()) s.SoCabecalho();
        for (q.First(); !q.Eof(); q.Next())
            LinhasCliente(s, q, vendedor(TextoCampo(q, "VENDEDOR")).left(13), true);
        // Reached only after the last row; an exception in the loop leaves the block before this
        // call.
        iniciado.Feito();
        s.Fecha(CodigoTexto::Comprimido);
        vcl::ProcessMessages();
    });
}

} // namespace reports
