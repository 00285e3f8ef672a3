#include "CatalogueTexts.h"

#include "CatalogueFiles.h"

#include "content/ByteWriter.h"

#include <map>
#include <stdexcept>

namespace content::catalogue
{

namespace
{
// The text nobody shows: it takes the padding that brings a language to its table's length.
const int kPaddingText = 44;

const char16_t* const kEnglish[kTextCount] = {
    u"Best sellers", u"For you", u"Free games", u"What's new", u"Full version", u"Free version",
    u"Screenshots", u"Description", u"Rating", u"Top games", u"More games",
    // 11, 12: the messages of a buy or video link that could not be followed.
    u"The store could not be reached. Please check your connection and try again.",
    u"The video could not be opened. Please check your connection and try again.",
    u"Games", u"Buy", u"Watch video", u"Try it free", u"ratings", u"No ratings yet",
    // 19: the button that closes every catalogue alert.
    u"OK", u"Loading...", u"New", u"Price", u"Free", u"Download", u"Back", u"Details", u"Your name",
    u"Name", u"Your review", u"Review", u"Please enter a valid e-mail address.", u"Please enter your name.",
    u"Please write your review.", u"Send", u"Review", u"Your review could not be sent. Please try again later.",
    u"Thank you! Your review has been sent.", u"Review sent", u"Top deals", u"Cancel", u"Stars", u"E-mail",
    u"Choose", u"", u"Please choose a game.", u"Landscape", u"games", u"game", u"Send a review",
    u"Tell us what you think", u"Feedback", u"Choose a game", u"All games"};

// Translated texts by id; the others stay English.
using Translation = std::map<int, const char16_t*>;

const Translation& TranslationOf(int languageIndex)
{
    static const Translation none;
    static const std::map<int, Translation> translations = {
        {1,
         {{0, u"Meilleures ventes"}, {1, u"Pour vous"}, {2, u"Jeux gratuits"}, {3, u"Nouveautés"},
          {4, u"Version complète"}, {5, u"Version gratuite"}, {6, u"Captures d'écran"}, {7, u"Description"},
          {8, u"Note"}, {9, u"Meilleurs jeux"}, {10, u"Plus de jeux"},
          {11, u"Impossible d'accéder à la boutique. Vérifiez votre connexion et réessayez."},
          {12, u"Impossible d'ouvrir la vidéo. Vérifiez votre connexion et réessayez."}, {13, u"Jeux"},
          {14, u"Acheter"}, {15, u"Voir la vidéo"}, {16, u"Essai gratuit"}, {17, u"notes"}, {19, u"OK"},
          {20, u"Chargement..."}, {21, u"Nouveau"}, {22, u"Prix"}, {23, u"Gratuit"}, {25, u"Retour"},
          {34, u"Envoyer"}, {40, u"Annuler"}, {47, u"jeux"}, {48, u"jeu"}, {53, u"Tous les jeux"}}},
        {2,
         {{0, u"Bestseller"}, {1, u"Für dich"}, {2, u"Gratisspiele"}, {3, u"Neuheiten"}, {4, u"Vollversion"},
          {5, u"Gratisversion"}, {6, u"Bildschirmfotos"}, {7, u"Beschreibung"}, {8, u"Bewertung"},
          {9, u"Top-Spiele"}, {10, u"Mehr Spiele"},
          {11, u"Der Store ist nicht erreichbar. Bitte prüfe deine Verbindung und versuche es erneut."},
          {12, u"Das Video kann nicht geöffnet werden. Bitte prüfe deine Verbindung und versuche es erneut."},
          {13, u"Spiele"}, {14, u"Kaufen"}, {15, u"Video ansehen"}, {16, u"Gratis testen"},
          {17, u"Bewertungen"}, {19, u"OK"}, {20, u"Wird geladen..."}, {21, u"Neu"}, {22, u"Preis"},
          {23, u"Gratis"}, {25, u"Zurück"}, {34, u"Senden"}, {40, u"Abbrechen"}, {47, u"Spiele"}, {48, u"Spiel"},
          {53, u"Alle Spiele"}}},
        {3,
         {{0, u"Más vendidos"}, {1, u"Para ti"}, {2, u"Juegos gratis"}, {3, u"Novedades"},
          {4, u"Versión completa"}, {5, u"Versión gratuita"}, {6, u"Capturas"}, {7, u"Descripción"},
          {8, u"Valoración"}, {9, u"Mejores juegos"}, {10, u"Más juegos"},
          {11, u"No se puede acceder a la tienda. Comprueba tu conexión e inténtalo de nuevo."},
          {12, u"No se puede abrir el vídeo. Comprueba tu conexión e inténtalo de nuevo."}, {13, u"Juegos"},
          {14, u"Comprar"}, {15, u"Ver vídeo"}, {16, u"Prueba gratis"}, {17, u"valoraciones"}, {19, u"Aceptar"},
          {20, u"Cargando..."}, {21, u"Nuevo"}, {22, u"Precio"}, {23, u"Gratis"}, {25, u"Atrás"},
          {34, u"Enviar"}, {40, u"Cancelar"}, {47, u"juegos"}, {48, u"juego"}, {53, u"Todos los juegos"}}},
        {4,
         {{0, u"Più venduti"}, {1, u"Per te"}, {2, u"Giochi gratis"}, {3, u"Novità"}, {4, u"Versione completa"},
          {5, u"Versione gratuita"}, {6, u"Immagini"}, {7, u"Descrizione"}, {8, u"Voto"},
          {9, u"Giochi migliori"}, {10, u"Altri giochi"},
          {11, u"Impossibile raggiungere il negozio. Controlla la connessione e riprova."},
          {12, u"Impossibile aprire il video. Controlla la connessione e riprova."}, {13, u"Giochi"},
          {14, u"Compra"}, {15, u"Guarda il video"}, {16, u"Prova gratis"}, {17, u"voti"}, {19, u"OK"},
          {20, u"Caricamento..."}, {21, u"Nuovo"}, {22, u"Prezzo"}, {23, u"Gratis"}, {25, u"Indietro"},
          {34, u"Invia"}, {40, u"Annulla"}, {47, u"giochi"}, {48, u"gioco"}, {53, u"Tutti i giochi"}}},
        {5,
         {{0, u"ベストセラー"}, {1, u"おすすめ"}, {2, u"無料ゲーム"}, {3, u"新着"}, {4, u"製品版"},
          {5, u"無料版"}, {6, u"スクリーンショット"}, {7, u"説明"}, {8, u"評価"}, {9, u"トップゲーム"},
          {10, u"その他のゲーム"}, {11, u"ストアに接続できません。接続を確認してもう一度お試しください。"},
          {12, u"ビデオを開けません。接続を確認してもう一度お試しください。"}, {13, u"ゲーム"}, {14, u"購入"},
          {15, u"ビデオを見る"}, {16, u"無料で試す"}, {17, u"件の評価"}, {19, u"OK"}, {20, u"読み込み中..."},
          {21, u"新着"}, {22, u"価格"}, {23, u"無料"}, {25, u"戻る"}, {34, u"送信"}, {40, u"キャンセル"},
          {47, u"ゲーム"}, {48, u"ゲーム"}, {53, u"すべてのゲーム"}}},
    };
    const auto found = translations.find(languageIndex);
    return found == translations.end() ? none : found->second;
}

// Offsets of the texts after the first (bytes; the last one is the end), each as 16 bits.
std::string OffsetEntry(const std::vector<std::u16string>& texts)
{
    ByteWriter out;
    out.s16(kTextCount);
    size_t offset = 0;
    for (const std::u16string& text : texts)
    {
        offset += 2 * (text.size() + 1);
        out.u16(static_cast<long long>(offset));
    }
    return out.bytes();
}
} // namespace

const std::vector<std::string>& LanguageCodes()
{
    static const std::vector<std::string> codes = {"EN", "FR", "DE", "ES", "IT", "JA", "KO", "SC"};
    return codes;
}

const std::vector<LanguageEntry>& LanguageTable()
{
    static const std::vector<LanguageEntry> table = {{14, 1656}, {2, 2048}, {4, 2136}, {6, 2130},
                                                     {8, 1914},  {10, 1144}, {14, 1656}, {14, 1656}};
    return table;
}

std::vector<std::u16string> CatalogueTexts(int languageIndex)
{
    const LanguageEntry& row = LanguageTable().at(static_cast<size_t>(languageIndex));
    const Translation& translation = TranslationOf(row.textEntry == 14 ? 0 : languageIndex);
    std::vector<std::u16string> texts;
    int characters = 0;
    for (int id = 0; id < kTextCount; ++id)
    {
        const auto found = translation.find(id);
        texts.emplace_back(found != translation.end() ? found->second : kEnglish[id]);
        characters += static_cast<int>(texts.back().size()) + 1;
    }
    if (characters > row.characters)
        throw std::logic_error("the catalogue texts of language " + LanguageCodes()[languageIndex] + " are " +
                               std::to_string(characters) + " characters; the table allows " +
                               std::to_string(row.characters));
    texts[kPaddingText].append(static_cast<size_t>(row.characters - characters), u' ');
    return texts;
}

std::string BuildStringsBar()
{
    // Entries 0, 1, 12 and 13 are not read by any language: an empty text table each.
    std::vector<std::string> entries(16);
    const std::string emptyTexts(2, '\0');
    const std::string emptyOffsets(2, '\0');
    for (int unused : {0, 12})
    {
        entries[unused] = emptyTexts;
        entries[unused + 1] = emptyOffsets;
    }
    for (size_t i = 0; i < LanguageTable().size(); ++i)
    {
        const int entry = LanguageTable()[i].textEntry;
        const std::vector<std::u16string> texts = CatalogueTexts(static_cast<int>(i));
        std::string bytes;
        for (const std::u16string& text : texts)
            bytes += Utf16Le(text) + std::string(2, '\0');
        entries[entry] = bytes;
        entries[entry + 1] = OffsetEntry(texts);
    }
    return BuildIndexedFile(entries);
}

} // namespace content::catalogue
