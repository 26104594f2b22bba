// The text path of a report definition: header, columns, bold group lines, "=" rules, totals at column 10
// and sums kept in ten-thousandths, in one pass over the screen's query.
#include "SelecaoRelatorio.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"

#include <QDebug>

namespace reports {

namespace {

// Reads an integer setting from the table's current row, opening the table first if it is closed.
// An empty table, an absent field and a null value each give `padrao`, so a caller gets a usable
// number without checking for them.
int inteiroDe(bde::Table* t, const char* campo, int padrao) {
    if (!t->Active()) t->Open();
    if (t->IsEmpty()) return padrao;
    bde::Field* f = t->FindField(QLatin1String(campo));
    return f && !f->IsNull() ? f->AsInteger() : padrao;
}

} // namespace

// Prints the definition in a single forward pass. Group breaks are found by comparing a row's keys
// with those of the row before, so the query must deliver its rows sorted by the group fields,
// outermost first; unsorted rows would open the same group several times.
void TSelR_Base::RelTexto(const DefinicaoRelatorio& def) {
    if (!PrintFast1) {
        qWarning("Sem impressora de texto para o relatório %s", qPrintable(def.titulo));
        return;
    }
    ImpressoraTexto& pf = *PrintFast1;
    bde::Query& q = *wwQ_Relatorio;

    CabecalhoTexto cab;
    if (!wwtbl_parametros->Active()) wwtbl_parametros->Open();
    if (!wwtbl_parametros->IsEmpty())
        cab.Title1 = wwtbl_parametros->FieldByName(QStringLiteral("RAZAO_SOCIAL")).AsString();
    cab.Title2 = def.titulo;
    // Each heading becomes "title,column" and the headings are joined with ";", so "Cliente" at 0
    // and "Valor" at 40 give "Cliente,0;Valor,40". A heading text supplied by the definition
    // replaces the built one entirely.
    QStringList colunas;
    for (const ColunaRelatorio& c : def.colunas)
        colunas << QStringLiteral("%1,%2").arg(c.titulo).arg(c.colunaTexto);
    cab.ColHeader1 = def.cabecalhoColunas.isEmpty() ? colunas.join(QLatin1Char(';')) : def.cabecalhoColunas;
    if (def.periodo) cab.Right2 = QStringLiteral("Período: ") + Data1() + QStringLiteral(" a ") + Data2();
    if (def.moedaNoCabecalho && CaixaMoedaVisivel() && !TextoMoeda().isEmpty())
        cab.Right3 = QStringLiteral("Moeda: ") + TextoMoeda() + QStringLiteral(" Conta: ") + TextoConta();
    pf.SetHeaderData(cab);
    // The width comes from the definition, then from TLargura, then 132. It is kept in a variable
    // because the group and final rules fall back to it when no length of their own is set.
    const int largura = def.larguraTexto > 0 ? def.larguraTexto : inteiroDe(Table1, "TLargura", 132);
    pf.SetPageWidth(largura);
    pf.SetQtLines(inteiroDe(Table1, "QLinhas", 60));
    pf.SetPreview(true);
    pf.SetPageHeader(true);
    pf.ConfImpr();
    if (!pf.Inicia()) return;
    pf.ImprimeCodigo(CodigoTexto::Comprimido);
    // Only the reports made 160 columns wide add the narrower print; one that follows TLargura stays
    // condensed.
    if (def.larguraTexto == 160) pf.ImprimeCodigo(CodigoTexto::Comprimido20);

    // Indexes of the summed columns, in print order. Their position in this list also tells
    // linhaDeTotais which amount has to end the line.
    std::vector<int> somadas;
    for (int i = 0; i < int(def.colunas.size()); ++i)
        if (def.colunas[i].soma) somadas.push_back(i);
    const size_t niveis = def.grupos.size();
    // Sums of each open group (outermost first) and the grand totals, in ten-thousandths.
    std::vector<std::vector<qint64>> somas(niveis + 1, std::vector<qint64>(def.colunas.size(), 0));
    // `chaves` holds the previous row's group texts and `abertos` counts the groups whose heading
    // is printed and whose total is still due; the open ones are 0 to abertos - 1.
    std::vector<QString> chaves(niveis);
    size_t abertos = 0;

    auto linhaDeTotais = [&](const QString& rotulo, const std::vector<qint64>& valores) {
        // With no summed column the label itself must end the line; otherwise the last amount
        // does.
        pf.Imprime(CodigoTexto::Nenhum, rotulo, 10, somadas.empty());
        for (size_t k = 0; k < somadas.size(); ++k) {
            const ColunaRelatorio& c = def.colunas[somadas[k]];
            pf.Imprime(CodigoTexto::Nenhum, FormataNumero(c.mascara, double(valores[somadas[k]]) * 0.0001),
                       c.colunaTexto, k + 1 == somadas.size());
        }
    };
    auto fechaAte = [&](size_t nivel) { // closes the open groups from the innermost down to `nivel`
        while (abertos > nivel) {
            --abertos;
            const GrupoRelatorio& g = def.grupos[abertos];
            const int tamanho = def.tamanhoRegraGrupo > 0 ? def.tamanhoRegraGrupo : largura;
            pf.Imprime(CodigoTexto::Nenhum, RepeteCaractere(def.regraGrupo, tamanho), def.inicioRegraGrupo,
                       true);
            linhaDeTotais(g.rotuloTotal, somas[abertos]);
            pf.Imprime(CodigoTexto::Nenhum, QString(), 0, true);
            // A row is added to its innermost group only, and closing a group passes its sums one
            // level up. With two groups, a value of 5 goes into somas[1] as 50000, moves to
            // somas[0] when the inner group closes and to somas[2], the grand total, when the
            // outer one does. Zeroing afterwards readies the level for its next group.
            std::vector<qint64>& acima = abertos == 0 ? somas[niveis] : somas[abertos - 1];
            for (int i : somadas) {
                acima[i] += somas[abertos][i];
                somas[abertos][i] = 0;
            }
        }
    };

    // The fields of the groups and columns, found by name on the first row only.
    std::vector<bde::Field*> camposGrupo(niveis, nullptr), campos(def.colunas.size(), nullptr);
    // Looks a field up on first use and keeps the pointer for later rows. Columns that bring their
    // own text or calculation function never reach it, so they need no field name.
    const auto campo = [&q](bde::Field*& f, const QString& nome) -> bde::Field& {
        if (!f) f = &q.FieldByName(nome);
        return *f;
    };
    for (q.First(); !q.Eof(); q.Next()) {
        // `mudou` ends as the outermost level whose key differs, or `niveis` when none does. Going
        // from A/1 to B/1 gives 0, so both groups close and reopen although the inner key is
        // equal. On the first row nothing is open, so `i >= abertos` gives 0. The loop runs to the
        // end even after a change, because all the keys must be stored.
        size_t mudou = niveis;
        for (size_t i = 0; i < niveis; ++i) {
            const QString chave = campo(camposGrupo[i], def.grupos[i].campo).DisplayText();
            if (mudou == niveis && (i >= abertos || chave != chaves[i])) mudou = i;
            chaves[i] = chave;
        }
        // Closing comes before the new headings and before the row is summed, so the totals
        // printed here cover just the rows before this one.
        fechaAte(mudou);
        for (; abertos < niveis; ++abertos) {
            const GrupoRelatorio& g = def.grupos[abertos];
            const QString texto = g.cabecalho ? g.cabecalho(q) : g.rotulo + chaves[abertos];
            pf.Imprime(CodigoTexto::Negrito, texto, 0, true);
            pf.ImprimeCodigo(CodigoTexto::FimNegrito);
        }
        std::vector<qint64>& soma = niveis ? somas[niveis - 1] : somas[niveis];
        for (size_t i = 0; i < def.colunas.size(); ++i) {
            const ColunaRelatorio& c = def.colunas[i];
            QString texto;
            qint64 valor = 0;
            // The sources are tried in this order: text function, calculation, field. A text
            // column leaves `valor` at 0, and a calculation must return ten-thousandths, as 12.5
            // is 125000.
            if (c.texto) {
                texto = c.texto(q);
            } else if (c.calculo) {
                valor = c.calculo(q);
                texto = FormataNumero(c.mascara, double(valor) * 0.0001);
            } else {
                bde::Field& f = campo(campos[i], c.campo);
                // A mask marks the field as numeric. Without one the field's display text is
                // printed and nothing is added to the sums.
                if (!c.mascara.isEmpty()) {
                    const double numero = f.AsFloat();
                    valor = DezMilesimos(numero);
                    texto = FormataNumero(c.mascara, numero);
                } else {
                    texto = f.DisplayText();
                }
            }
            if (c.soma) soma[i] += valor;
            pf.Imprime(CodigoTexto::Nenhum, texto, c.colunaTexto, i + 1 == def.colunas.size());
        }
    }
    // No later row exists to close the last groups, so they are closed here. This also carries
    // their sums into the grand totals, which must happen before those are printed. With no rows,
    // nothing is open and the grand totals are zero.
    fechaAte(0);
    pf.Imprime(CodigoTexto::Nenhum,
               RepeteCaractere(def.regraFinal, def.tamanhoRegraFinal > 0 ? def.tamanhoRegraFinal : largura),
               0, true);
    linhaDeTotais(def.rotuloGeral, somas[niveis]);
    pf.ImprimeCodigo(CodigoTexto::FimComprimido);
    pf.SaltaPagina();
    pf.Finaliza();
}

} // namespace reports
