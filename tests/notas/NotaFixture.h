/*
 * Fills the shared tables through the table layer, one row per call, so that a test starts from a
 * complete sale and changes only what it is about. The rows are tied by plain values: CONTROLE 1
 * joins nota, items, serial number and receivables, while codes such as "000010" or "P3" lead to
 * the registers. SetUp writes the whole set; tests then adjust it with the static helpers, which
 * open the table anew and share no state but the stored rows. Nothing recomputes totals, so a test
 * that changes items or receivables must also change the nota's own figures where they have to
 * agree.
 */
#pragma once
// A new shop's tables with one nota of three items and five receivables, its customer, carrier, seller,
// observation and CFOP, and the default nota layout written as the editor writes it, for the layout
// printer's tests.
#include "core/SharedTables.h"
#include "notas/LayoutsPadrao.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "support/FormDriver.h"
#include "support/TestRoot.h"

#include <QDate>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

namespace notastest {

using Campos = std::initializer_list<std::pair<const char*, QVariant>>;

// Four lines of the sale screen's services memo at 650 pixels.
inline constexpr const char* kServico =
    "MONTAGEM DO MOTOR NO LOCAL DO CLIENTE COM TESTE DE FUNCIONAMENTO E AJUSTE DAS POLIAS, ALINHAMENTO DO "
    "EIXO E TROCA DAS CORREIAS GASTAS POR NOVAS, CONFORME ORCAMENTO APROVADO PELO CLIENTE EM REUNIAO "
    "REALIZADA NA SEMANA ANTERIOR, COM GARANTIA DE NOVENTA DIAS PARA A MAO DE OBRA E PARA AS PECAS "
    "SUBSTITUIDAS, EXCETO DESGASTE NATURAL";

// The helpers are static and protected: tests derived from this class call them by bare name,
// before or after the action under test, and each change is posted before the helper returns.
class NotaFixture : public testsupport::RootTest {
protected:
    // A derived fixture with its own SetUp must call this one first, since helpers such as altera
    // and linhaDoLayout only find rows that already exist.
    void SetUp() override {
        // Comes before the first linha, which asks for the database of the table it writes.
        core::declareSharedTables();
        // PATHNTA1 holds the name of the layout written below, so the two must be renamed
        // together. No layout called CONSUMIDOR is written here; a test that wants one adds it
        // with layoutPadrao.
        linha("PARAMETR.DB", {{"RAZAO_SOCIAL", "LOJA TESTE"},
                              {"UF", "RS"},
                              {"CGC", "11.222.333/0001-81"},
                              {"INSCRICAO", "096/0012345"},
                              {"ALIQ_ISS", 5.0},
                              {"SERIE1", "1"},
                              {"SERIE2", "2"},
                              {"PROX_S1", 501},
                              {"PATHNTCONS", "CONSUMIDOR"},
                              {"PATHNTA1", "MODELO1"}});
        linha("AjusteSist.db", {{"QuantNota", "##0.000"}, {"EspacoFat", 10.0}});
        // These header fields are applied over the defaults of the kind, so paper sizes not listed
        // here keep the "Nota" values.
        layoutPadrao("MODELO1", "Nota",
                     {{"QTDE_FAT", 3}, {"QTDE_FATL", 2}, {"QTLIN_SERV", 2}, {"LARGU_SERV", 650}});
        linha("ACADCFOP.DB", {{"CODIGO", "5.10.2"}, {"DESCRICAO", "VENDA DE MERCADORIA"}});
        clientePadrao();
        linha("ACADTRAN.DB", {{"CODIGO", "000002"},
                              {"NOME", "TRANSPORTES RAPIDO"},
                              {"UF", "SC"},
                              {"CGC", "22.333.444/0001-55"}});
        linha("ACADVEND.DB", {{"CODIGO", "000001"}, {"NOME", "ANA"}});
        linha("ACADOBSR.DB", {{"CODIGO", "000001"}, {"DESCRICAO", "MERCADORIA CONFERIDA"}});
        linha("ACADPROD.DB", {{"CODIGO", "P1"}, {"NOME", "PARAFUSO"}, {"UNIDADE", "UN"}});
        linha("ACADPROD.DB", {{"CODIGO", "P2"}, {"NOME", "ARRUELA"}, {"UNIDADE", "KG"}});
        linha("ACADPROD.DB", {{"CODIGO", "P3"}, {"NOME", "MOTOR ELETRICO"}, {"UNIDADE", "PC"}});
        notaPadrao();
        // The three items give 10 x 1.5 = 15, 2.5 x 1234.56 = 3086.4 and 1 x 325 = 325, which add
        // up to the nota's TOT_PROD of 3426.4.
        item(1, "P1", 10, 1.5, 17);
        item(2, "P2", 2.5, 1234.56, 7);
        item(3, "P3", 1, 325, 12);
        linha("VENDGRNT.DB", {{"CONTROLE", 1}, {"COD_PRODUTO", "P3"}, {"NRO_SERIE", "SN-0001"}});
        // Due dates run from 1 April to 1 August 2026, one a month, and 5 x 683.78 = 3418.90
        // matches TOT_NOTA.
        for (int i = 1; i <= 5; ++i)
            receber(1, i, QDate(2026, 4, 1).addMonths(i - 1), 683.78);
    }

    // The code "000010" is the one the nota and the receivables carry. After apaga on this table,
    // calling this again restores the row.
    static void clientePadrao() {
        linha("ACADCLIE.DB", {{"CODIGO", "000010"},
                              {"NOME", "ABC COMERCIO LTDA"},
                              {"ENDERECO", "RUA DAS FLORES 10"},
                              {"BAIRRO", "CENTRO"},
                              {"CEP", "95000-000"},
                              {"CIDADE", "CAXIAS DO SUL"},
                              {"FONE", "(54) 3222-1111"},
                              {"UF", "RS"},
                              {"INSCRICAO", "ISENTO"},
                              {"CPF", "123.456.789-09"}});
    }

    // The figures are typed in, not computed: 3426.4 less the 7.5 discount is 3418.9, and VL_ICM
    // is 17% of the base, 582.488 rounded to 582.49. OBSERV1 holds a code of the observations
    // register, OBSERV2 free text.
    static void notaPadrao() {
        linha("VENDDEVO.DB", {{"CONTROLE", 1},
                              {"NRO_NOTA", "000123"},
                              {"SER_NOTA", "2"},
                              {"DT_EMISS", QDate(2026, 3, 2)},
                              {"DT_SAIDA", QDate(2026, 3, 3)},
                              {"HR_SAIDA", "10:30"},
                              {"COD_CLIENTE", "000010"},
                              {"CLI_FORN", "Cliente"},
                              {"NOME_CLI", "ABC COMERCIO LTDA"},
                              {"CFOP", "5.10.2"},
                              {"VENDEDOR", "000001"},
                              {"CTA_FRETE", "Destinatário"},
                              {"COD_TRANS", "000002"},
                              {"PLACA", "ABC-1234"},
                              {"OBSERV1", "000001"},
                              {"OBSERV2", "ENTREGA NO DEPOSITO"},
                              {"VL_DESC", 7.5},
                              {"TOT_PROD", 3426.4},
                              {"TOT_NOTA", 3418.9},
                              {"BASE_ICMS", 3426.4},
                              {"VL_ICM", 582.49},
                              {"TT_PBRUTO", 12.5},
                              {"SERVICO", kServico}});
    }

    // Adds a row without looking for an existing one. Only the fields given are set, and text
    // given as a plain literal becomes a QVariant read as UTF-8, so accents in values survive.
    static void linha(const char* tabela, Campos campos) {
        bde::Table t;
        t.SetDatabaseName(core::sharedTableDatabase(QLatin1String(tabela)));
        t.SetTableName(QLatin1String(tabela));
        t.Open();
        t.Append();
        for (const auto& [campo, valor] : campos)
            t.FieldByName(QLatin1String(campo)).SetValue(valor);
        t.Post();
    }

    // Changes fields of the rows of a table that match `onde` (one field and its value).
    static void altera(const char* tabela, const char* onde, const QVariant& valor, Campos campos) {
        bde::Table t;
        t.SetDatabaseName(core::sharedTableDatabase(QLatin1String(tabela)));
        t.SetTableName(QLatin1String(tabela));
        t.Open();
        // Walks the whole table, so every matching row changes; when none matches, nothing is
        // written and no failure is reported.
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FieldByName(QLatin1String(onde)).Value() != valor) continue;
            t.Edit();
            for (const auto& [campo, v] : campos)
                t.FieldByName(QLatin1String(campo)).SetValue(v);
            t.Post();
        }
    }

    static void apaga(const char* tabela) {
        bde::Table t;
        t.SetDatabaseName(core::sharedTableDatabase(QLatin1String(tabela)));
        t.SetTableName(QLatin1String(tabela));
        t.Open();
        // Goes back to the first row before each delete, so the loop doesn't depend on where the
        // cursor lands afterwards.
        while (!t.IsEmpty()) {
            t.First();
            t.Delete();
        }
    }

    // Always belongs to nota 1. The total is the unrounded product, and the nota's header is left
    // as it was.
    static void item(int seq, const char* produto, double qtde, double unitario, double icms) {
        linha("VENDITEM.DB", {{"CONTROLE", 1},
                              {"SEQ_PRODUTO", seq},
                              {"COD_PRODUTO", produto},
                              {"QUANTIDADE", qtde},
                              {"VL_UNITARIO", unitario},
                              {"VL_TTPROD", qtde * unitario},
                              {"PERC_ICMS", icms},
                              {"COD_SITTRIB", "000"}});
    }

    // Only CONTROLE varies with the argument; number, series and customer stay those of the
    // standard nota. Parcel 2 gets the document "000123/2".
    static void receber(int controle, int parcela, const QDate& vencto, double valor) {
        linha("CTARECEB.DB", {{"CONTROLE", controle},
                              {"NRO_NOTA", "000123"},
                              {"SER_NOTA", "2"},
                              {"COD_CLIENTE", "000010"},
                              {"NOM_CLIENTE", "ABC COMERCIO LTDA"},
                              {"DOCUMENTO", QStringLiteral("000123/%1").arg(parcela)},
                              {"DAT_NOTA", QDate(2026, 3, 2)},
                              {"VENCTO", vencto},
                              {"VALOR", valor}});
    }

    // A layout header with the editor's default rows of its kind.
    static void layoutPadrao(const char* nome, const char* tipo, Campos capa, const QString& documento = {}) {
        bde::Table c;
        c.SetTableName(QStringLiteral("NOTACAPA.DB"));
        c.Open();
        c.Append();
        c.FieldByName(QStringLiteral("NOME_NOTA")).SetAsString(QLatin1String(nome));
        c.FieldByName(QStringLiteral("TIPO_CONF")).SetAsString(QLatin1String(tipo));
        const bool nota = QLatin1String(tipo) == QLatin1String("Nota");
        // "Nota" is compared in full, then a first letter B means a bloqueto, and any other kind
        // takes the duplicata's paper.
        c.FieldByName(QStringLiteral("LARG_FORM")).SetAsInteger(nota ? 2199 : tipo[0] == 'B' ? 1830 : 2000);
        c.FieldByName(QStringLiteral("COMP_FORM")).SetAsInteger(nota ? 3058 : tipo[0] == 'B' ? 1020 : 1560);
        // Runs after the defaults so that the caller's values win, including kind and paper size.
        for (const auto& [campo, valor] : capa)
            c.FieldByName(QLatin1String(campo)).SetValue(valor);
        c.Post();
        // `documento` only chooses among the default rows; a header that must record the same
        // choice needs it in `capa`.
        for (const notas::LinhaPadrao& l : notas::LinhasPadrao(QLatin1String(tipo), documento))
            linha("NOTAITEM.DB", {{"NOME_NOTA", nome},
                                  {"CHAVE", QString::fromUtf8(l.chave)},
                                  {"DESCRICAO", QString::fromUtf8(l.descricao)},
                                  {"TABELA", QString::fromUtf8(l.tabela)},
                                  {"CAMPO", QString::fromUtf8(l.campo)},
                                  {"TPCAMPO", QString::fromUtf8(l.tpcampo)},
                                  {"LINHA", l.linha},
                                  {"COLUNA", l.coluna},
                                  {"TAMANHO", 0.0},
                                  {"FONTE", "MS Sans Serif"},
                                  {"TMFONTE", 8.0},
                                  {"IMPRIMIR", "Sim"}});
    }

    // Changes one field row of a layout.
    static void linhaDoLayout(const char* nome, const char* chave, Campos campos) {
        bde::Table t;
        t.SetTableName(QStringLiteral("NOTAITEM.DB"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            // Both name and key are compared because layouts of the same kind repeat the same
            // keys.
            if (t.FieldByName(QStringLiteral("NOME_NOTA")).AsString() != QLatin1String(nome) ||
                t.FieldByName(QStringLiteral("CHAVE")).AsString() != QLatin1String(chave))
                continue;
            t.Edit();
            for (const auto& [campo, v] : campos)
                t.FieldByName(QLatin1String(campo)).SetValue(v);
            t.Post();
        }
    }
};

} // namespace notastest
