"""The words the game shows, in each language it speaks, as the rules have them: the model
puts them where the rules say. Finnish is the original; `use` picks the language of a run.
Episode titles are names of programmes and stay in model.TITLES."""

import gettext
import os
import re

FINNISH = {
    "poem": ["Hän ohjelmat avasi / avasi khuman failit /",
             "failit tunteja lägäsi / lägäsi alun pre-calcit...",
             "(ZOQ: Ohjelmoinnin optaamattomat kasvot)"],
    "instructions offer": "Haluatko peliohjeet? (n/y)",
    "story offer": "Haluatko taustatarinan? (n/y)",
    "panel": ["On menossa jakso nro.{episode}/22 ",
              "Sinulla on:",
              "├─> Jarniksia: {jarniksia} ",
              "├─> Jarnisten tyytyväisyys: {tyytyv} ",
              "├─> Tyhjiä kasetteja: {kasseja} ",
              "├─> Täysiä kasetteja: {kasetteja} ",
              "└─> Rahaa: {rahaa} eurosenttiä "],
    "episode": "Jakson nimi: ",
    "before": "Eletään aikaa _ennen_ lähetystä.",
    "buy": "Montako kasettia ostat? ({}Ec/kpl)",
    "cola": "Paljonko rahaa per jarnis panostat kolaan?",
    "fans": {
        "content": "Kolan määrään ollaan yleisesti ottaen tyytyväisiä.",
        "one": "Kolajakelusi houkuttaa paikalle uuden jarniksen.",
        "two": "Kuuluisa kolajakelusi houkuttaa paikalle kaksi uutta jarnista!",
        "many": "Maankuulu kolajakelusi houkuttaa paikalle monta uutta jarnista!!!",
        "stingy": "Pihin kolapolitiikkasi takia yksi jarnis lähtee!",
        "last": "Liian vähän kolaa! Viimeinenkin jarnis lähtee!",
        "last two": "Liian vähän kolaa! Viimeisetkin jarnikset lähtevät!",
        "pair": "Liian vähän kolaa! Pari jarnista hylkää sinut!",
    },
    "market loss": "Hukkasit euron marketissa!",
    "kiosk loss": "Hukkasit euro-sibeliuksen kipsalla!",
    "shortage": "Työvoimasi röyhtäilee tyhjän panttina!",
    "quality": "Syntyneiden kasettien laatu:",
    "verdicts": {
        "none": ["Tyhjillä kirjoitussuojatuilla VHS-kaseteilla ei",
                 "liene _ihan_ sikana kysyntää..."],
        "one key": ["BeeViiden perään tullut Maa 2 kyllä laskee", "hintaa..."],
        "harakiri": ["Niin täyttä paskaa, että yksi jarnis suorittaa", "harakirin!"],
        "top": ["Laatunauhoitus! Nämä myyvät noin hintaan {:+d}/kpl!",
                "(normaalihintaan nähden)"],
        "second-rate": ["Paskasekundaa! Nämä myyvät noin hintaan {:+d}/kpl!",
                        "(normaalihintaan nähden)"],
        "normal": ["Aika normaalilaatua... Nämä myyvät noin hintaan {:+d}/kpl!",
                   "(normaalihintaan nähden)"],
    },
    "after": "Eletään aikaa lähetyksen jälkeen.",
    "sell": "Montako kasettia myyt? ({}Ec/kpl)",
    "taxi": "Euro-alvari tuhraantuu taxilla juhlimiseen!",
    "inflation": "Inhvalaatio syö vähäiset tulosi!",
    "give up": "Sulla menee nyt kuule aika perseelleen. Haluutko luovuttaa? (n/y)",
    "game over": "Se leikki loppui nyt.",
    "no fans": "Ilman Jarniksia ei pusinesta pyöritetä...",
    "chart offer": "Haluatko nähdä käppyrät tyhjien/täysien kasettien hinnoista? (n/y)",
    "empty legend": "- Tyhjät  ",
    "full legend": "- Täydet",
    "money": "Rahaa sinulle jäi käteen {} EuroBarimetria.",
    "aborted": "(Etkä selvinny peliä loppuun...)",
    "verdict": "Eli arvostelu: ",
    "ratings": {"puolijumala": "Olet puolijumala!", "perseesta": "Olet ii-i-ihan perseestä!",
                None: "Prrrruuuiiitt..."},
    "top score": "Pääsit TOP-SCORE listalle!",
    "name": "Anna nimesi:",
    "replay": "Uusiopeli!(n/y)???",
    "default name": "  - Ei Yksikään - ",
    "ready": ["Tuotteen myyntihintaan ja laatuun tulee vaikuttamaan",
              "nauhoituksen laatu! Siksi alku ja loppu tulee ajoittaa tarkoin!",
              "Oletko valmis?"],
    "marks": [" Alku", " Loppu"],
    "stone": [
        "  Kuten jokaiselle aikaisemmalle TopScorelistan asukille ammoisista",
        "ajoista lähtien, arvotaan sinullekin Kivi. Kun olet valmis näkemään",
        "Kivesi, paina nappia. Muista kuitenkin, että vastuu on yksin sinun. Vaikka",
        "Kiven näkeminen monille on ennustanut rikkaita aikoja, on se myös",
        "syössyt perikatoon ja velkakierteeseen joitakin ihmisiä.",
        "  Jos et halua nähdä kiveä, buuttaa kone NYT.",
    ],
    "goodbye": ["Kiitoksija vaan kovasti kun pelasit Kasettihuma 2.0:aa!",
                "Kaffetta ja pullaa tarjoillaan kyökin puolella...",
                "Pelin tekivät:"],
}

# Every other language is its catalogue as the build made it (po/LINGUAS names them, the
# build's CODE.mo holds them): each Finnish line above is found in the catalogue's texts, a
# "\n\r" piece of one, and takes the same piece of the translation. A text the catalogue
# leaves untranslated stays Finnish, as in the game.
LINGUAS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po", "LINGUAS")
LANGUAGES = {"fi": FINNISH}
CATALOGUES = {}


def listed_languages():
    with open(LINGUAS, encoding="utf-8") as f:
        return [code for line in f for code in line.split("#", 1)[0].split()]


def find_catalogues(folder):
    """The languages of po/LINGUAS, with their catalogues from the build's `folder`."""
    for code in listed_languages():
        CATALOGUES[code] = os.path.join(folder, code + ".mo")
        LANGUAGES[code] = None  # read when first used


PLACEHOLDER = re.compile(r"\{[^}]*\}")
CONVERSION = re.compile(r"%[-+]?[0-9]*l?[idcs]")


def _as_format(line):
    """A model line in the catalogue's form: "{}" and "{name}" are "%i", "{:+d}" is "%+i"."""
    return PLACEHOLDER.sub(lambda m: "%+i" if m.group() == "{:+d}" else "%i", line)


def _as_model(translated, model_line):
    """The translated piece with the model line's own placeholders, in their order."""
    names = iter(PLACEHOLDER.findall(model_line))
    return CONVERSION.sub(lambda m: next(names), translated.replace("{", "{{").replace("}", "}}")
                          ) if PLACEHOLDER.search(model_line) else translated


class Translation:
    def __init__(self, path):
        with open(path, "rb") as f:
            # The module keeps what it read in `_catalog`; it offers no public way to list it.
            catalog = gettext.GNUTranslations(f)._catalog
        self.pieces = [(k.split("\n\r"), v.split("\n\r")) for k, v in catalog.items()
                       if isinstance(k, str) and k and v]
        for source, translated in self.pieces:
            if len(source) != len(translated):
                raise AssertionError(f"{path}: {source!r} has {len(source)} lines, its "
                                     f"translation {len(translated)}")

    def lines(self, model_lines):
        """The translations of consecutive lines, from one text that holds them all when
        there is one, else line by line."""
        wanted = [_as_format(line) for line in model_lines]
        for source, translated in self.pieces:
            for at in range(len(source) - len(wanted) + 1):
                if source[at : at + len(wanted)] == wanted:
                    return [_as_model(t, m) for t, m in
                            zip(translated[at : at + len(wanted)], model_lines)]
        if len(wanted) == 1:
            return list(model_lines)  # untranslated: the Finnish stays
        return [self.lines([line])[0] for line in model_lines]

    def of(self, value):
        if isinstance(value, str):
            return self.lines([value])[0]
        if isinstance(value, list):
            return self.lines(value)
        return {k: self.of(v) for k, v in value.items()}


def language(code):
    if LANGUAGES.get(code) is None:
        if code not in CATALOGUES:
            raise KeyError(f"no catalogue for '{code}': find_catalogues(BUILD/generators/catalogue) first")
        LANGUAGES[code] = Translation(CATALOGUES[code]).of(FINNISH)
    return LANGUAGES[code]



LANG = "fi"
T = dict(FINNISH)


def use(lang):
    """Every text from now on in `lang`; the model reads T when it draws a screen."""
    global LANG
    LANG = lang
    T.clear()
    T.update(language(lang))
