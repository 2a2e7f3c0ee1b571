#pragma once
// The tag dictionary in code order: the k-th word here has the k-th tag code (page
// (k - 1) div 154, low byte the ((k - 1) mod 154 + 1)-th valid tag low byte). Stored packed
// files depend on this order and these words: never reorder, add, remove or change a word
// (tests/core/dictionary/code_order_digest_test.cpp holds their digest).
//
// The rows marked "player" hold players' names, chosen once by tools/count_player_names.py
// by the bytes they save on real collections; the script now only reports, never rewrites.
// Their forms:
//   P1  "Surname,Given"]   a whole player value written without a blank after the comma
//   P2  "Surname           the first word of a longer value
//   P3  "Surname"]         a value made of a surname alone
//   P4  Given"]            the last word of a value written "Surname, Given"
//   P5  Surname            a word of an event name taken from a person's name

inline constexpr const char* TagCodeOrder[] = {
    // page 0
    "\"0-1\"]", "\"1-0\"]", "\"1/2-1/2\"]", "\"cr\"]", "\"1929.??.??\"]", "\"1936.??.??\"]",
    "\"1946.??.??\"]", "\"1948.??.??\"]", "\"1955.??.??\"]", "\"1957.??.??\"]", "\"1958.??.??\"]",
    "\"1959.??.??\"]", "\"1960.??.??\"]", "\"1961.??.??\"]", "\"1962.??.??\"]", "\"1963.??.??\"]",
    "\"1964.??.??\"]", "\"1965.??.??\"]", "\"1966.??.??\"]", "\"1967.??.??\"]", "\"1968.??.??\"]",
    "\"1969.??.??\"]", "\"1970.??.??\"]", "\"1971.??.??\"]", "\"1972.??.??\"]", "\"1973.??.??\"]",
    "\"1974.??.??\"]", "\"1975.??.??\"]", "\"1976.??.??\"]", "\"1977.??.??\"]", "\"1978.??.??\"]",
    "\"1979.??.??\"]", "\"1980.??.??\"]", "\"1981.??.??\"]", "\"1982.??.??\"]", "\"1983.??.??\"]",
    "\"1984.??.??\"]", "\"1985.??.??\"]", "\"1986.??.??\"]", "\"1987.??.??\"]", "\"1988.??.??\"]",
    "\"1989.??.??\"]", "\"1990.??.??\"]", "\"1991.??.??\"]", "\"1992.??.??\"]", "\"1993.??.??\"]",
    "\"1994.??.??\"]", "\"1995.??.??\"]", "\"1996.??.??\"]", "\"1997.??.??\"]", "\"1998.??.??\"]",
    "\"1999.??.??\"]", "\"?\"]", "\"A00\"]", "\"A21\"]", "\"A22\"]", "\"A25\"]", "\"A26\"]",
    "\"A29\"]", "\"A45\"]", "\"A80\"]", "\"A81\"]", "\"A90\"]", "\"Amsterdam", "\"B00\"]",
    "\"B07\"]", "\"B21\"]", "\"B33\"]", "\"B52\"]", "\"B92\"]", "\"Bern\"]", "\"Biel", "\"Budapest",
    "\"Bern", "\"C45\"]", "\"D44\"]", "\"D59\"]", "\"Buenos", "\"Dortmund", "\"E17\"]", "\"E81\"]",
    "\"Hastings", "\"Helsinki",
    "\"Carlsen,M\"]",  // player P1
    "\"Hou",  // player P2
    "\"Leningrad", "\"London", "\"Manila", "\"Moscow", "\"Moskva",
    "\"Tal",  // player P2
    "\"New", "\"Reykjavik", "\"Stockholm", "\"Tilburg", "\"Wijk", "\"Zurich", "A\"]", "aan",
    "Aires",
    "Gary\"]",  // player P4
    "James\"]",  // player P4
    "B\"]", "ch-SU", "ct", "der", "E\"]", "Ech",
    "Nona\"]",  // player P4
    "G\"]",
    "Viswanathan\"]",  // player P4
    "\"Kosteniuk,A\"]",  // player P1
    "Vladimir\"]",  // player P4
    "izt", "J\"]",
    "Raul\"]",  // player P4
    "Judit\"]",  // player P4
    "L\"]",
    "Maia\"]",  // player P4
    "Anatoly\"]",  // player P4
    "Carlo\"]",  // player P4
    "It", "M\"]", "\"Debrecen",
    "Antoaneta\"]",  // player P4
    "Vassily\"]",  // player P4
    "ol", "op", "op\"]", "open", "Open\"]", "open\"]", "R\"]", "zt\"]",
    "Alexander\"]",  // player P4
    "S\"]",
    "Alexandra\"]",  // player P4
    "tt", "V\"]",
    "Veselin\"]",  // player P4
    "Viktor\"]",  // player P4
    "York", "Zee", "[Black", "[BlackElo", "[Date", "[ECO", "[Event", "[Opening", "[Result",
    "[Round", "[Site", "[White", "[WhiteElo",
    // page 1
    "\"1907.??.??\"]", "\"1909.??.??\"]", "\"1922.??.??\"]", "\"1923.??.??\"]", "\"1926.??.??\"]",
    "\"1931.??.??\"]", "\"1941.??.??\"]", "\"1942.??.??\"]", "\"1943.??.??\"]", "\"1945.??.??\"]",
    "\"1951.??.??\"]", "\"1952.??.??\"]", "\"1954.??.??\"]", "\"A16\"]", "\"A28\"]", "\"A40\"]",
    "\"A42\"]", "\"A46\"]", "\"A48\"]", "\"A49\"]", "\"A57\"]", "\"A65\"]", "\"A75\"]", "\"A87\"]",
    "\"A88\"]", "\"A91\"]", "\"Amsterdam\"]", "\"B01\"]", "\"B03\"]", "\"B04\"]", "\"B06\"]",
    "\"B10\"]", "\"B12\"]", "\"B17\"]", "\"B19\"]", "\"B20\"]", "\"B22\"]", "\"B27\"]", "\"B42\"]",
    "\"B44\"]", "\"B80\"]", "\"B85\"]", "\"B96\"]", "\"B99\"]", "\"Bad", "\"Baden-Baden",
    "\"Belgrade", "\"C00\"]", "\"C06\"]", "\"C10\"]", "\"C17\"]", "\"C41\"]", "\"C44\"]",
    "\"C47\"]", "\"C60\"]", "\"C88\"]", "\"C89\"]", "\"C96\"]", "\"Calcutta", "\"Cannes", "Intl\"]",
    "\"Copenhagen", "\"Czestochowa", "\"D02\"]", "\"D27\"]", "\"D31\"]", "\"D34\"]", "\"D36\"]",
    "\"D40\"]", "\"D45\"]", "\"D47\"]", "\"D85\"]", "\"D87\"]", "\"D94\"]", "\"Dubai", "\"E11\"]",
    "\"E12\"]", "\"E15\"]", "\"E55\"]", "\"E61\"]", "\"E66\"]", "\"E67\"]", "\"E68\"]", "\"E83\"]",
    "\"E90\"]", "\"E91\"]", "\"Germany", "\"Groningen", "\"Groningen\"]", "\"Jakarta",
    "\"Karlsbad\"]", "\"Kiev", "\"Las", "\"Leon\"]", "\"Linares", "\"Linares\"]", "\"Lippstadt",
    "\"MicroComp", "\"Moscow-Wch\"]", "\"Munchen", "\"Palma", "\"Praha", "\"Saltsjobaden",
    "\"Sevilla", "\"Sousse", "\"Sweden", "\"Thessaloniki", "\"Toluca", "\"USA", "\"Wisla",
    "\"Zaragoza", "(Chehia)\"]", "(Spain)\"]",
    "Boris\"]",  // player P4
    "Adolf\"]",  // player P4
    "Alexei\"]",  // player P4
    "Xue\"]",  // player P4
    "Nana\"]",  // player P4
    "Peter\"]",  // player P4
    "ch-CS", "Cordoba", "CS-Masters\"]", "Czechoslovakia\"]",
    "Michael\"]",  // player P4
    "Howard\"]",  // player P4
    "Jeroen\"]",  // player P4
    "Elijah\"]",  // player P4
    "Gata\"]",  // player P4
    "Grand",
    "Jan\"]",  // player P4
    "Joel\"]",  // player P4
    "Jacob\"]",  // player P4
    "Ljubomir\"]",  // player P4
    "Edward\"]",  // player P4
    "Wenjun\"]",  // player P4
    "Alla\"]",  // player P4
    "Miguel\"]",  // player P4
    "Robert\"]",  // player P4
    "Luka\"]",  // player P4
    "Predrag\"]",  // player P4
    "Herman\"]",  // player P4
    "Monica\"]",  // player P4
    "Bernhard\"]",  // player P4
    "Lev\"]",  // player P4
    "Artur\"]",  // player P4
    "Evgeny\"]",  // player P4
    "Sebastian\"]",  // player P4
    "Palmas",
    "Magnus\"]",  // player P4
    "Tal",  // player P5
    "Lajos\"]",  // player P4
    "Emilia\"]",  // player P4
    "William\"]",  // player P4
    "Liem\"]",  // player P4
    // page 2
    "\"A04\"]", "\"A05\"]", "\"A08\"]", "\"A13\"]", "\"A14\"]", "\"A20\"]", "\"A23\"]", "\"A24\"]",
    "\"A30\"]", "\"A36\"]", "\"A43\"]", "\"A70\"]", "\"A85\"]", "\"A89\"]", "\"B05\"]", "\"B09\"]",
    "\"B13\"]", "\"B15\"]", "\"B16\"]", "\"B18\"]", "\"B29\"]", "\"B31\"]", "\"B32\"]", "\"B40\"]",
    "\"B49\"]", "\"B57\"]", "\"B66\"]", "\"B72\"]", "\"B83\"]", "\"B87\"]", "\"B90\"]", "\"B93\"]",
    "\"B95\"]", "\"B97\"]", "\"Beverwijk",
    "\"Ding",  // player P2
    "\"Bled", "\"Brno", "\"Brno\"]", "\"Brussels", "\"Bruxelles\"]", "\"C02\"]", "\"C11\"]",
    "\"C15\"]", "\"C43\"]", "\"C50\"]", "\"C55\"]", "\"C63\"]", "\"C68\"]", "\"C69\"]", "\"C86\"]",
    "\"C99\"]", "\"D00\"]", "\"D05\"]", "\"D15\"]", "\"D16\"]", "\"D30\"]", "\"D32\"]", "\"D38\"]",
    "\"D41\"]", "\"D49\"]", "\"D52\"]", "\"D53\"]", "\"D54\"]", "\"D55\"]", "\"D56\"]", "\"D68\"]",
    "\"D89\"]", "\"Dortmund\"]", "\"E05\"]", "\"E16\"]", "\"E18\"]", "\"E32\"]", "\"E38\"]",
    "\"E60\"]", "\"E64\"]", "\"E70\"]", "\"E72\"]", "\"E88\"]", "\"E92\"]", "\"E94\"]", "\"E95\"]",
    "\"E97\"]", "\"E98\"]", "\"Eastbourne", "\"FRG-ch\"]", "\"Halle\"]", "\"Haninge\"]",
    "\"Hastings\"]",
    "\"Hodges\"]",  // player P3
    "\"Huy", "\"Intel",
    "\"Carlsen",  // player P2
    "\"Nederland", "\"Nordic-Z\"]", "\"Nuernberg\"]", "\"Portoroz", "\"St-Martin\"]", "\"Subotica",
    "\"Kasparov",  // player P2
    "\"USSR\"]", "\"Varna\"]", "\"Zurich\"]", "(cat.12),", "(cat.7),", "(Denmark)\"]",
    "(Indonesia)\"]", "(Yugoslavia)\"]",
    "Mihail\"]",  // player P4
    "Wolfgang\"]",  // player P4
    "Angeles", "Armenia",
    "Tingjie\"]",  // player P4
    "Ivan\"]",  // player P4
    "Banja", "Bernardino", "Candidates",
    "Zhongyi\"]",  // player P4
    "ch-GB\"]", "ch-NL", "ch-SU\"]",
    "Valery\"]",  // player P4
    "Alisa\"]",  // player P4
    "Wesley\"]",  // player P4
    "Gashimov",  // player P5
    "Zsuzsa\"]",  // player P4
    "Marmaduke\"]",  // player P4
    "Zhaoqin\"]",  // player P4
    "Emanuel\"]",  // player P4
    "Francisco",
    "Alexander",  // player P5
    "Richard\"]",  // player P4
    "Hermanas",
    "Jozsef\"]",  // player P4
    "Intel", "International",
    "Leonid\"]",  // player P4
    "Moscow\"]",
    "Svetozar\"]",  // player P4
    "Sergey\"]",  // player P4
    "Mikhail\"]",  // player P4
    "Vlastimil\"]",  // player P4
    "League\"]", "Moscow", "Mallorca",
    "Alexey\"]",  // player P4
    "Petersburg",
    "Borislav\"]",  // player P4
    "Bernard\"]",  // player P4
    "Frederic\"]",  // player P4
    "Majorca",
    "Svetlana\"]",  // player P4
    "Monica", "mem-A\"]",
    // page 3
    "(cat.13)", "(cat.13),", "\"WYFWC", "(France)", "(cat.10)", "Vegas", "\"Pamplona", "I(XII)\"]",
    "National", "(Netherlands)",
    "\"Stefanova,A\"]",  // player P1
    "\"Kramnik,V\"]",  // player P1
    "\"Anand,V\"]",  // player P1
    "\"Kasparov,G\"]",  // player P1
    "\"Horgen", "Masters\"]",
    "\"Polgar,Ju\"]",  // player P1
    "\"Nakamura,Hi\"]",  // player P1
    "\"Aronian,L\"]",  // player P1
    "Interpolis", "Szeged",
    "\"Chiburdanidze,M\"]",  // player P1
    "\"1927.??.??\"]", "\"Leeuwarden", "(NED)", "Central", "Chess", "Club\"]", "\"Moscow\"]",
    "\"Moskva\"]", "Olympiad\"]", "Championship\"]", "Championships\"]", "State", "(England)",
    "(Spain)", "Tournament\"]", "Women's", "(Israel)", "\"COMP",
    "\"Lima\"]",  // player P3
    "\"Botvinnik",  // player P2
    "\"Caruana,F\"]",  // player P1
    "\"Dominguez",  // player P2
    "\"Gruenfeld\"]",  // player P3
    "\"Grischuk,A\"]",  // player P1
    "\"Nepomniachtchi,I\"]",  // player P1
    "\"Karjakin,Sergey\"]",  // player P1
    "\"Mamedyarov,S\"]",  // player P1
    "declined", "declined,", "defense:", "defense\"]", "\"Queen's", "gambit\"]", "variation\"]",
    "\"Sicilian", "Defense,",
    "\"Firouzja,Alireza\"]",  // player P1
    "Open",
    // page 3 from low byte 162 on: filler words that only keep the code space full
    "~z162", "~z163", "~z164", "~z165", "~z166", "~z167", "~z168", "~z169", "~z170",
    "~z171", "~z172", "~z173", "~z174", "~z175", "~z176", "~z177", "~z178", "~z179", "~z180",
    "~z181", "~z182", "~z183", "~z184", "~z185", "~z186", "~z187", "~z188", "~z189", "~z190",
    "~z191", "~z192", "~z193", "~z194", "~z195", "~z196", "~z197", "~z198", "~z199", "~z200",
    "~z201", "~z202", "~z203", "~z204", "~z205", "~z206", "~z207", "~z208", "~z209", "~z210",
    "~z211", "~z212", "~z213", "~z214", "~z215", "~z216", "~z217", "~z218", "~z219", "~z220",
    "~z221", "~z222", "~z223", "~z224", "~z225", "~z226", "~z227", "~z228", "~z229", "~z230",
    "~z231", "~z232", "~z233", "~z234", "~z235", "~z236", "~z237", "~z238", "~z239", "~z240",
    "~z241", "~z242", "~z243", "~z244", "~z245", "~z246", "~z247", "~z248", "~z249", "~z250",
    "~z251", "~z252", "~z253", "~z254", "~z255",
};
