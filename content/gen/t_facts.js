'use strict';
// Fact tables of our own for India, history, space, nature, sport, the arts and physical
// geography: each row is one fact in English and Hindi with the tier of its question (and of
// its reverse, asked in another stage). Every table names the reference work its facts come
// from, so that an editor can check a row.
const { table } = require('./table');

const BRIT = 'Encyclopaedia Britannica';
const INDIA_GOV = 'Government of India, National Portal of India (india.gov.in), States and Union Territories';

function india() {
  const T = [];
  T.push(table({
    template: 'ind-capital', subject: 'india', topic: 'states', source: INDIA_GOV, factKey: 'state-capital',
    q: [(k) => `What is the capital of ${k}?`, (k) => `${k} की राजधानी कौन सी है?`],
    rev: { template: 'ind-capital-of', topic: 'rivers', q: [(v) => `${v} is the capital of which state or union territory?`, (v) => `${v} किस राज्य या केंद्रशासित प्रदेश की राजधानी है?`] },
    rows: `
      Arunachal Pradesh | अरुणाचल प्रदेश | Itanagar | ईटानगर | 3 | 3 | ne
      Assam | असम | Dispur | दिसपुर | 3 | 3 | ne
      Bihar | बिहार | Patna | पटना | 1 | 1 | n
      Chhattisgarh | छत्तीसगढ़ | Raipur | रायपुर | 2 | 2 | c
      Goa | गोवा | Panaji | पणजी | 3 | 3 | w
      Gujarat | गुजरात | Gandhinagar | गांधीनगर | 2 | 2 | w
      Himachal Pradesh | हिमाचल प्रदेश | Shimla | शिमला | 2 | 2 | n
      Jharkhand | झारखंड | Ranchi | राँची | 2 | 2 | e
      Karnataka | कर्नाटक | Bengaluru | बेंगलुरु | 1 | 1 | s
      Kerala | केरल | Thiruvananthapuram | तिरुवनंतपुरम | 2 | 2 | s
      Madhya Pradesh | मध्य प्रदेश | Bhopal | भोपाल | 1 | 1 | c
      Maharashtra | महाराष्ट्र | Mumbai | मुंबई | 1 | 1 | w
      Manipur | मणिपुर | Imphal | इंफाल | 3 | 3 | ne
      Meghalaya | मेघालय | Shillong | शिलांग | 3 | 3 | ne
      Mizoram | मिज़ोरम | Aizawl | आइज़ोल | 4 | 4 | ne
      Nagaland | नगालैंड | Kohima | कोहिमा | 3 | 3 | ne
      Odisha | ओडिशा | Bhubaneswar | भुवनेश्वर | 2 | 2 | e
      Rajasthan | राजस्थान | Jaipur | जयपुर | 1 | 1 | n
      Sikkim | सिक्किम | Gangtok | गंगटोक | 3 | 3 | ne
      Tamil Nadu | तमिलनाडु | Chennai | चेन्नई | 1 | 1 | s
      Telangana | तेलंगाना | Hyderabad | हैदराबाद | 2 | 2 | s
      Tripura | त्रिपुरा | Agartala | अगरतला | 3 | 3 | ne
      Uttar Pradesh | उत्तर प्रदेश | Lucknow | लखनऊ | 1 | 1 | n
      Uttarakhand | उत्तराखंड | Dehradun | देहरादून | 2 | 2 | n
      West Bengal | पश्चिम बंगाल | Kolkata | कोलकाता | 1 | 1 | e
      Punjab | पंजाब | Chandigarh | चंडीगढ़ | 2 | - | n
      Ladakh | लद्दाख | Leh | लेह | 3 | 3 | n
      Lakshadweep | लक्षद्वीप | Kavaratti | कवरत्ती | 4 | 4 | s
      `,
  }));
  T.push(table({
    template: 'ind-city-state', subject: 'india', topic: 'states', source: `${BRIT} (entry for each city)`, factKey: 'city-state',
    q: [(k) => `In which state is the city of ${k}?`, (k) => `${k} शहर किस राज्य में है?`],
    rows: `
      Varanasi | वाराणसी | Uttar Pradesh | उत्तर प्रदेश | 1 | | n
      Agra | आगरा | Uttar Pradesh | उत्तर प्रदेश | 1 | | n
      Amritsar | अमृतसर | Punjab | पंजाब | 1 | | n
      Udaipur | उदयपुर | Rajasthan | राजस्थान | 2 | | n
      Jodhpur | जोधपुर | Rajasthan | राजस्थान | 2 | | n
      Surat | सूरत | Gujarat | गुजरात | 2 | | w
      Ahmedabad | अहमदाबाद | Gujarat | गुजरात | 1 | | w
      Pune | पुणे | Maharashtra | महाराष्ट्र | 1 | | w
      Nagpur | नागपुर | Maharashtra | महाराष्ट्र | 2 | | w
      Nashik | नासिक | Maharashtra | महाराष्ट्र | 3 | | w
      Mysuru | मैसूरु | Karnataka | कर्नाटक | 2 | | s
      Mangaluru | मंगलुरु | Karnataka | कर्नाटक | 3 | | s
      Kochi | कोच्चि | Kerala | केरल | 2 | | s
      Kozhikode | कोझिकोड | Kerala | केरल | 3 | | s
      Madurai | मदुरै | Tamil Nadu | तमिलनाडु | 2 | | s
      Coimbatore | कोयंबटूर | Tamil Nadu | तमिलनाडु | 2 | | s
      Visakhapatnam | विशाखापत्तनम | Andhra Pradesh | आंध्र प्रदेश | 2 | | s
      Tirupati | तिरुपति | Andhra Pradesh | आंध्र प्रदेश | 2 | | s
      Indore | इंदौर | Madhya Pradesh | मध्य प्रदेश | 2 | | c
      Gwalior | ग्वालियर | Madhya Pradesh | मध्य प्रदेश | 3 | | c
      Ujjain | उज्जैन | Madhya Pradesh | मध्य प्रदेश | 3 | | c
      Khajuraho | खजुराहो | Madhya Pradesh | मध्य प्रदेश | 3 | | c
      Darjeeling | दार्जिलिंग | West Bengal | पश्चिम बंगाल | 2 | | e
      Siliguri | सिलीगुड़ी | West Bengal | पश्चिम बंगाल | 3 | | e
      Guwahati | गुवाहाटी | Assam | असम | 2 | | ne
      Bodh Gaya | बोधगया | Bihar | बिहार | 3 | | e
      Puri | पुरी | Odisha | ओडिशा | 2 | | e
      Konark | कोणार्क | Odisha | ओडिशा | 3 | | e
      Cuttack | कटक | Odisha | ओडिशा | 3 | | e
      Haridwar | हरिद्वार | Uttarakhand | उत्तराखंड | 2 | | n
      Rishikesh | ऋषिकेश | Uttarakhand | उत्तराखंड | 2 | | n
      Nainital | नैनीताल | Uttarakhand | उत्तराखंड | 2 | | n
      Manali | मनाली | Himachal Pradesh | हिमाचल प्रदेश | 2 | | n
      Dharamshala | धर्मशाला | Himachal Pradesh | हिमाचल प्रदेश | 3 | | n
      Jamshedpur | जमशेदपुर | Jharkhand | झारखंड | 2 | | e
      Dhanbad | धनबाद | Jharkhand | झारखंड | 3 | | e
      Bhilai | भिलाई | Chhattisgarh | छत्तीसगढ़ | 3 | | c
      Warangal | वारंगल | Telangana | तेलंगाना | 4 | | s
      Ajmer | अजमेर | Rajasthan | राजस्थान | 3 | | n
      Mathura | मथुरा | Uttar Pradesh | उत्तर प्रदेश | 2 | | n
      Shirdi | शिरडी | Maharashtra | महाराष्ट्र | 2 | | w
      Hampi | हम्पी | Karnataka | कर्नाटक | 3 | | s
      Munnar | मुन्नार | Kerala | केरल | 3 | | s
      Margao | मडगाँव | Goa | गोवा | 4 | | w
      Tawang | तवांग | Arunachal Pradesh | अरुणाचल प्रदेश | 4 | | ne
      Cherrapunji (Sohra) | चेरापूंजी (सोहरा) | Meghalaya | मेघालय | 3 | | ne
      `,
  }));
  T.push(table({
    template: 'ind-river-city', subject: 'india', topic: 'rivers', source: `${BRIT} (entry for each city)`, factKey: 'city-river',
    q: [(k) => `On the banks of which river does ${k} stand?`, (k) => `${k} किस नदी के किनारे बसा है?`],
    rows: `
      Varanasi | वाराणसी | Ganga | गंगा | 1
      Patna | पटना | Ganga | गंगा | 2
      Haridwar | हरिद्वार | Ganga | गंगा | 1
      Agra | आगरा | Yamuna | यमुना | 2
      Delhi | दिल्ली | Yamuna | यमुना | 1
      Mathura | मथुरा | Yamuna | यमुना | 2
      Ayodhya | अयोध्या | Sarayu | सरयू | 2
      Lucknow | लखनऊ | Gomti | गोमती | 3
      Ahmedabad | अहमदाबाद | Sabarmati | साबरमती | 2
      Surat | सूरत | Tapi | तापी | 3
      Jabalpur | जबलपुर | Narmada | नर्मदा | 3
      Ujjain | उज्जैन | Shipra | शिप्रा | 4
      Hyderabad | हैदराबाद | Musi | मूसी | 4
      Kolkata | कोलकाता | Hooghly | हुगली | 2
      Guwahati | गुवाहाटी | Brahmaputra | ब्रह्मपुत्र | 2
      Srinagar | श्रीनगर | Jhelum | झेलम | 3
      Cuttack | कटक | Mahanadi | महानदी | 3
      Nashik | नासिक | Godavari | गोदावरी | 3
      Vijayawada | विजयवाड़ा | Krishna | कृष्णा | 3
      Tiruchirappalli | तिरुचिरापल्ली | Kaveri | कावेरी | 3
      Ludhiana | लुधियाना | Sutlej | सतलुज | 4
      Kota | कोटा | Chambal | चंबल | 4
      `,
  }));
  T.push(table({
    template: 'ind-history-year', subject: 'india', topic: 'history', source: 'NCERT History, Classes 8 and 12', near: 6, factKey: 'india-year',
    q: [(k) => `In which year ${k}?`, (k) => `${k}?`],
    rows: `
      did India become independent | भारत किस वर्ष स्वतंत्र हुआ | 1947 | 1947 | 1
      did the Constitution of India come into force | भारत का संविधान किस वर्ष लागू हुआ | 1950 | 1950 | 1
      did the revolt known as the First War of Independence begin | प्रथम स्वतंत्रता संग्राम कहलाने वाला विद्रोह किस वर्ष शुरू हुआ | 1857 | 1857 | 2
      was the Battle of Plassey fought | प्लासी का युद्ध किस वर्ष लड़ा गया | 1757 | 1757 | 3
      did the Jallianwala Bagh massacre take place | जलियाँवाला बाग हत्याकांड किस वर्ष हुआ | 1919 | 1919 | 2
      did Gandhi lead the Salt March to Dandi | गांधीजी ने दांडी तक नमक यात्रा किस वर्ष की | 1930 | 1930 | 2
      did the Quit India Movement begin | भारत छोड़ो आंदोलन किस वर्ष शुरू हुआ | 1942 | 1942 | 2
      was Bengal first partitioned by the British | अंग्रेज़ों ने पहली बार बंगाल का विभाजन किस वर्ष किया | 1905 | 1905 | 3
      was the Indian National Congress founded | भारतीय राष्ट्रीय कांग्रेस की स्थापना किस वर्ष हुई | 1885 | 1885 | 3
      was the First Battle of Panipat fought | पानीपत का पहला युद्ध किस वर्ष लड़ा गया | 1526 | 1526 | 3
      was the Third Battle of Panipat fought | पानीपत का तीसरा युद्ध किस वर्ष लड़ा गया | 1761 | 1761 | 4
      did the Non-Cooperation Movement begin | असहयोग आंदोलन किस वर्ष शुरू हुआ | 1920 | 1920 | 3
      did Gandhi return to India from South Africa | गांधीजी दक्षिण अफ़्रीका से भारत किस वर्ष लौटे | 1915 | 1915 | 4
      did Vasco da Gama reach Calicut by sea from Europe | वास्को द गामा समुद्र के रास्ते यूरोप से कालीकट किस वर्ष पहुँचा | 1498 | 1498 | 4
      was the English East India Company given its charter | अंग्रेज़ी ईस्ट इंडिया कंपनी को उसका चार्टर किस वर्ष मिला | 1600 | 1600 | 4
      were the first general elections of independent India completed | स्वतंत्र भारत के पहले आम चुनाव किस वर्ष पूरे हुए | 1952 | 1952 | 4
      did India carry out its first nuclear test, at Pokhran | भारत ने पोखरण में अपना पहला परमाणु परीक्षण किस वर्ष किया | 1974 | 1974 | 4
      `,
  }));
  T.push(table({
    template: 'ind-person', subject: 'india', topic: 'history', source: 'NCERT History, Classes 8 and 12; National Portal of India', factKey: 'india-person',
    q: [(k) => `Who ${k}?`, (k) => `${k}?`],
    rows: `
      was the first Prime Minister of India | भारत के पहले प्रधानमंत्री कौन थे | Jawaharlal Nehru | जवाहरलाल नेहरू | 1
      was the first President of India | भारत के पहले राष्ट्रपति कौन थे | Rajendra Prasad | राजेंद्र प्रसाद | 2
      was the first woman Prime Minister of India | भारत की पहली महिला प्रधानमंत्री कौन थीं | Indira Gandhi | इंदिरा गांधी | 1
      is called the Father of the Nation in India | भारत में राष्ट्रपिता किसे कहा जाता है | Mahatma Gandhi | महात्मा गांधी | 1
      chaired the drafting committee of the Constitution of India | भारतीय संविधान की प्रारूप समिति के अध्यक्ष कौन थे | B. R. Ambedkar | भीमराव आंबेडकर | 1
      is remembered as the Iron Man of India | लौह पुरुष के नाम से किसे याद किया जाता है | Vallabhbhai Patel | वल्लभभाई पटेल | 2
      proclaimed the Azad Hind provisional government in 1943 | 1943 में आज़ाद हिंद सरकार किसने बनाई | Subhas Chandra Bose | सुभाष चंद्र बोस | 2
      said "Swaraj is my birthright and I shall have it" | "स्वराज मेरा जन्मसिद्ध अधिकार है और मैं इसे लेकर रहूँगा" किसने कहा | Bal Gangadhar Tilak | बाल गंगाधर तिलक | 3
      was the first woman President of India | भारत की पहली महिला राष्ट्रपति कौन थीं | Pratibha Patil | प्रतिभा पाटिल | 2
      was the first Indian Governor-General of independent India | स्वतंत्र भारत के पहले भारतीय गवर्नर-जनरल कौन थे | C. Rajagopalachari | सी. राजगोपालाचारी | 4
      was the Mughal emperor who built the Taj Mahal | ताजमहल बनवाने वाले मुगल बादशाह कौन थे | Shah Jahan | शाहजहाँ | 1
      founded the Mughal Empire in India | भारत में मुगल साम्राज्य की नींव किसने रखी | Babur | बाबर | 2
      was the emperor who turned to Buddhism after the Kalinga war | कलिंग युद्ध के बाद बौद्ध धर्म अपनाने वाले सम्राट कौन थे | Ashoka | अशोक | 2
      founded the Maurya Empire | मौर्य साम्राज्य की स्थापना किसने की | Chandragupta Maurya | चंद्रगुप्त मौर्य | 3
      wrote India's national anthem | भारत का राष्ट्रगान किसने लिखा | Rabindranath Tagore | रवींद्रनाथ टैगोर | 1
      wrote the national song "Vande Mataram" | राष्ट्रगीत "वंदे मातरम्" किसने लिखा | Bankim Chandra Chattopadhyay | बंकिमचंद्र चट्टोपाध्याय | 3
      founded the Maratha kingdom in the 17th century | 17वीं शताब्दी में मराठा राज्य की स्थापना किसने की | Shivaji | शिवाजी | 1
      ruled Mysore and was called the Tiger of Mysore | मैसूर पर राज करने वाले किस शासक को मैसूर का शेर कहा गया | Tipu Sultan | टीपू सुल्तान | 2
      was the Rani of Jhansi who fought in 1857 | 1857 में लड़ने वाली झाँसी की रानी कौन थीं | Lakshmibai | लक्ष्मीबाई | 1
      was the first Indian to win a Nobel Prize | नोबेल पुरस्कार जीतने वाले पहले भारतीय कौन थे | Rabindranath Tagore | रवींद्रनाथ टैगोर | 3
      `,
  }));
  T.push(table({
    template: 'ind-festival', subject: 'india', topic: 'culture', source: 'Ministry of Culture, Government of India; NCERT', factKey: 'festival-state',
    q: [(k) => `${k} is above all a festival of which state?`, (k) => `${k} मुख्य रूप से किस राज्य का त्योहार है?`],
    rows: `
      Pongal | पोंगल | Tamil Nadu | तमिलनाडु | 2 | 2
      Onam | ओणम | Kerala | केरल | 2 | 2
      Bihu | बिहू | Assam | असम | 2 | 2
      Lohri | लोहड़ी | Punjab | पंजाब | 2 | 3
      Chhath Puja | छठ पूजा | Bihar | बिहार | 2 | 2
      Hornbill Festival | हॉर्नबिल महोत्सव | Nagaland | नगालैंड | 4 | 4
      Gudi Padwa | गुड़ी पड़वा | Maharashtra | महाराष्ट्र | 3 | 3
      Nuakhai | नुआखाई | Odisha | ओडिशा | 4 | 4
      Wangala | वांगला | Meghalaya | मेघालय | 5 | 5
      Bathukamma | बतुकम्मा | Telangana | तेलंगाना | 4 | 4
      Hareli | हरेली | Chhattisgarh | छत्तीसगढ़ | 5 | 5
      `,
  }));
  T.push(table({
    template: 'ind-folk-dance', subject: 'india', topic: 'culture', source: 'Sangeet Natak Akademi; Ministry of Culture, Government of India', factKey: 'folk-dance-state',
    q: [(k) => `${k} is a folk dance of which state?`, (k) => `${k} किस राज्य का लोकनृत्य है?`],
    rows: `
      Garba | गरबा | Gujarat | गुजरात | 1
      Bhangra | भांगड़ा | Punjab | पंजाब | 1
      Bihu dance | बिहू नृत्य | Assam | असम | 2
      Lavani | लावणी | Maharashtra | महाराष्ट्र | 3
      Ghoomar | घूमर | Rajasthan | राजस्थान | 3
      Yakshagana | यक्षगान | Karnataka | कर्नाटक | 4
      Giddha | गिद्धा | Punjab | पंजाब | 2
      Cheraw | चेराव | Mizoram | मिज़ोरम | 5
      Kalbelia | कालबेलिया | Rajasthan | राजस्थान | 4
      Dollu Kunitha | डोल्लू कुनिथा | Karnataka | कर्नाटक | 5
      Raut Nacha | राउत नाचा | Chhattisgarh | छत्तीसगढ़ | 5
      `,
  }));
  T.push(table({
    template: 'ind-symbol', subject: 'india', topic: 'culture', source: 'Government of India, National Portal of India, National Symbols', factKey: 'india-symbol',
    q: [(k) => `What is the national ${k} of India?`, (k) => `भारत का राष्ट्रीय ${k} क्या है?`],
    rows: `
      animal | पशु | Tiger | बाघ | 1
      bird | पक्षी | Peacock | मोर | 1
      flower | फूल | Lotus | कमल | 1
      tree | वृक्ष | Banyan | बरगद | 3
      fruit | फल | Mango | आम | 2
      aquatic animal | जलीय जीव | Ganges river dolphin | गंगा डॉल्फ़िन | 4
      heritage animal | धरोहर पशु | Elephant | हाथी | 4
      `,
  }));
  T.push(table({
    template: 'ind-sportsperson', subject: 'india', topic: 'sport', source: 'Sports Authority of India; Olympics.com athlete profiles', factKey: 'india-sport-of',
    q: [(k) => `Which sport is ${k} famous for?`, (k) => `${k} किस खेल के लिए प्रसिद्ध हैं?`],
    rows: `
      Sachin Tendulkar | सचिन तेंदुलकर | Cricket | क्रिकेट | 1 | 1
      P. V. Sindhu | पी. वी. सिंधु | Badminton | बैडमिंटन | 1 | 1
      Neeraj Chopra | नीरज चोपड़ा | Athletics (javelin) | एथलेटिक्स (भाला फेंक) | 1 | 2
      Dhyan Chand | ध्यानचंद | Hockey | हॉकी | 1 | 1
      Mary Kom | मैरी कॉम | Boxing | मुक्केबाज़ी | 1 | 1
      Viswanathan Anand | विश्वनाथन आनंद | Chess | शतरंज | 1 | 1
      Sunil Chhetri | सुनील छेत्री | Football | फ़ुटबॉल | 2 | 2
      Sania Mirza | सानिया मिर्ज़ा | Tennis | टेनिस | 1 | 1
      Abhinav Bindra | अभिनव बिंद्रा | Shooting | निशानेबाज़ी | 2 | 2
      Mirabai Chanu | मीराबाई चानू | Weightlifting | भारोत्तोलन | 2 | 2
      Sushil Kumar | सुशील कुमार | Wrestling | कुश्ती | 3 | 3
      Dipa Karmakar | दीपा कर्माकर | Gymnastics | जिम्नास्टिक्स | 3 | 3
      Geet Sethi | गीत सेठी | Billiards | बिलियर्ड्स | 4 | 4
      Sajan Prakash | साजन प्रकाश | Swimming | तैराकी | 5 | 5
      Jeev Milkha Singh | जीव मिल्खा सिंह | Golf | गोल्फ़ | 4 | 4
      Deepika Kumari | दीपिका कुमारी | Archery | तीरंदाज़ी | 3 | 3
      Pardeep Narwal | परदीप नरवाल | Kabaddi | कबड्डी | 4 | 4
      `,
  }));
  T.push(table({
    template: 'ind-state-language', subject: 'india', topic: 'states', source: 'Official languages acts of each state; Ministry of Home Affairs, Department of Official Language', factKey: 'state-language',
    q: [(k) => `Which is the main official language of ${k}?`, (k) => `${k} की मुख्य राजभाषा कौन सी है?`],
    rows: `
      Kerala | केरल | Malayalam | मलयालम | 2
      Karnataka | कर्नाटक | Kannada | कन्नड़ | 1
      Maharashtra | महाराष्ट्र | Marathi | मराठी | 1
      Andhra Pradesh | आंध्र प्रदेश | Telugu | तेलुगु | 2
      Telangana | तेलंगाना | Telugu | तेलुगु | 2
      Goa | गोवा | Konkani | कोंकणी | 3
      Nagaland | नगालैंड | English | अंग्रेज़ी | 4
      Arunachal Pradesh | अरुणाचल प्रदेश | English | अंग्रेज़ी | 4
      Rajasthan | राजस्थान | Hindi | हिंदी | 1
      Madhya Pradesh | मध्य प्रदेश | Hindi | हिंदी | 1
      `,
  }));
  T.push(table({
    template: 'ind-landmark', subject: 'india', topic: 'rivers', source: 'Archaeological Survey of India; Encyclopaedia Britannica', factKey: 'landmark-city',
    q: [(k) => `In which city is ${k}?`, (k) => `${k} किस शहर में है?`],
    rows: `
      the Gateway of India | गेटवे ऑफ़ इंडिया | Mumbai | मुंबई | 1
      the Charminar | चारमीनार | Hyderabad | हैदराबाद | 1
      the Victoria Memorial | विक्टोरिया मेमोरियल | Kolkata | कोलकाता | 2
      India Gate | इंडिया गेट | Delhi | दिल्ली | 1
      the Hawa Mahal | हवा महल | Jaipur | जयपुर | 1
      the Golden Temple (Harmandir Sahib) | स्वर्ण मंदिर (हरमंदिर साहिब) | Amritsar | अमृतसर | 1
      the Meenakshi Temple | मीनाक्षी मंदिर | Madurai | मदुरै | 3
      the Taj Mahal | ताजमहल | Agra | आगरा | 1
      the Qutub Minar | कुतुब मीनार | Delhi | दिल्ली | 2
      the Gol Gumbaz | गोल गुंबज | Vijayapura (Bijapur) | विजयपुरा (बीजापुर) | 4
      the Howrah Bridge | हावड़ा ब्रिज | Kolkata | कोलकाता | 2
      the Jagannath Temple | जगन्नाथ मंदिर | Puri | पुरी | 2
      Marine Drive | मरीन ड्राइव | Mumbai | मुंबई | 2
      the Lotus Temple | लोटस टेंपल (कमल मंदिर) | Delhi | दिल्ली | 2
      the Sabarmati Ashram | साबरमती आश्रम | Ahmedabad | अहमदाबाद | 3
      the Bara Imambara | बड़ा इमामबाड़ा | Lucknow | लखनऊ | 3
      `,
  }));
  T.push(table({
    template: 'ind-founder', subject: 'india', topic: 'history', source: 'NCERT History, Class 8 and 12; Encyclopaedia Britannica', factKey: 'founded-by',
    q: [(k) => `Who founded ${k}?`, (k) => `${k} की स्थापना किसने की?`],
    rows: `
      the Brahmo Samaj | ब्रह्म समाज | Raja Ram Mohan Roy | राजा राममोहन राय | 2
      the Arya Samaj | आर्य समाज | Dayananda Saraswati | दयानंद सरस्वती | 2
      the Ramakrishna Mission | रामकृष्ण मिशन | Swami Vivekananda | स्वामी विवेकानंद | 2
      the Servants of India Society | सर्वेंट्स ऑफ़ इंडिया सोसाइटी | Gopal Krishna Gokhale | गोपाल कृष्ण गोखले | 4
      the Satyashodhak Samaj | सत्यशोधक समाज | Jyotirao Phule | ज्योतिराव फुले | 3
      the Muhammadan Anglo-Oriental College at Aligarh | अलीगढ़ का मोहम्मडन एंग्लो-ओरिएंटल कॉलेज | Syed Ahmad Khan | सैयद अहमद खान | 3
      Visva-Bharati at Santiniketan | शांतिनिकेतन में विश्व-भारती | Rabindranath Tagore | रवींद्रनाथ टैगोर | 2
      the Sabarmati Ashram | साबरमती आश्रम | Mahatma Gandhi | महात्मा गांधी | 1
      the Self-Respect Movement | आत्मसम्मान आंदोलन | E. V. Ramasamy (Periyar) | ई. वी. रामासामी (पेरियार) | 4
      the Ghadar Party | गदर पार्टी | Lala Har Dayal | लाला हरदयाल | 5
      `,
  }));
  T.push(table({
    template: 'ind-trophy', subject: 'india', topic: 'sport', source: 'Board of Control for Cricket in India; All India Football Federation; Hockey India; Badminton World Federation', factKey: 'trophy-sport',
    q: [(k) => `The ${k} is played for in which sport?`, (k) => `${k} किस खेल से जुड़ी प्रतियोगिता है?`],
    rows: `
      Ranji Trophy | रणजी ट्रॉफ़ी | Cricket | क्रिकेट | 2
      Durand Cup | डूरंड कप | Football | फ़ुटबॉल | 3
      Santosh Trophy | संतोष ट्रॉफ़ी | Football | फ़ुटबॉल | 4
      Duleep Trophy | दलीप ट्रॉफ़ी | Cricket | क्रिकेट | 4
      Beighton Cup | बेटन कप | Hockey | हॉकी | 5
      Thomas Cup | थॉमस कप | Badminton | बैडमिंटन | 4
      Davis Cup | डेविस कप | Tennis | टेनिस | 3
      Subroto Cup | सुब्रतो कप | Football | फ़ुटबॉल | 5
      Vijay Hazare Trophy | विजय हज़ारे ट्रॉफ़ी | Cricket | क्रिकेट | 5
      Uber Cup | उबेर कप | Badminton | बैडमिंटन | 5
      `,
  }));
  T.push(table({
    template: 'ind-sport-first', subject: 'india', topic: 'sport', source: 'Olympics.com; International Cricket Council; Sports Authority of India', factKey: 'india-sport-first',
    q: [(k) => `Who ${k}?`, (k) => `${k}?`],
    rows: `
      was the first Indian to win an individual Olympic gold medal (2008) | व्यक्तिगत ओलंपिक स्वर्ण पदक जीतने वाले पहले भारतीय (2008) कौन थे | Abhinav Bindra | अभिनव बिंद्रा | 2
      won India's first Olympic gold in athletics (2021) | एथलेटिक्स में भारत का पहला ओलंपिक स्वर्ण (2021) किसने जीता | Neeraj Chopra | नीरज चोपड़ा | 1
      was the first Indian woman to win an Olympic medal (2000) | ओलंपिक पदक जीतने वाली पहली भारतीय महिला (2000) कौन थीं | Karnam Malleswari | कर्णम मल्लेश्वरी | 3
      became India's first chess grandmaster (1988) | भारत के पहले शतरंज ग्रैंडमास्टर (1988) कौन बने | Viswanathan Anand | विश्वनाथन आनंद | 3
      captained India in its first Test match (1932) | अपने पहले टेस्ट मैच (1932) में भारत की कप्तानी किसने की | C. K. Nayudu | सी. के. नायडू | 4
      was the first Indian to score a triple century in Test cricket | टेस्ट क्रिकेट में तिहरा शतक बनाने वाले पहले भारतीय कौन थे | Virender Sehwag | वीरेंद्र सहवाग | 3
      was the first Indian woman to climb Mount Everest (1984) | माउंट एवरेस्ट पर चढ़ने वाली पहली भारतीय महिला (1984) कौन थीं | Bachendri Pal | बछेंद्री पाल | 3
      captained India to the 1983 Cricket World Cup | 1983 के क्रिकेट विश्व कप में भारत की कप्तानी किसने की | Kapil Dev | कपिल देव | 2
      captained India to the 2011 Cricket World Cup | 2011 के क्रिकेट विश्व कप में भारत की कप्तानी किसने की | M. S. Dhoni | महेंद्र सिंह धोनी | 1
      won independent India's first individual Olympic medal, in wrestling (1952) | कुश्ती में स्वतंत्र भारत का पहला व्यक्तिगत ओलंपिक पदक (1952) किसने जीता | K. D. Jadhav | के. डी. जाधव | 4
      was the first Indian to swim across the English Channel (1958) | इंग्लिश चैनल तैरकर पार करने वाले पहले भारतीय (1958) कौन थे | Mihir Sen | मिहिर सेन | 5
      was the first Indian woman to win an Olympic silver medal (2016) | ओलंपिक रजत पदक जीतने वाली पहली भारतीय महिला (2016) कौन थीं | P. V. Sindhu | पी. वी. सिंधु | 3
      `,
  }));
  return T.flat();
}

function history() {
  const T = [];
  T.push(table({
    template: 'his-site-country', subject: 'history', topic: 'ancient', source: `${BRIT}; UNESCO World Heritage List`, factKey: 'site-country',
    q: [(k) => `In which present-day country can you see ${k}?`, (k) => `${k} आज किस देश में हैं?`],
    rows: `
      the Pyramids of Giza | गीज़ा के पिरामिड | Egypt | मिस्र | 1
      the ruins of the Colosseum | कोलोसियम के खंडहर | Italy | इटली | 1
      the ruins of the Parthenon | पार्थेनन के खंडहर | Greece | यूनान | 2
      the ruins of Machu Picchu | माचू पिच्चू के खंडहर | Peru | पेरू | 3
      the ruins of Chichén Itzá | चिचेन इत्ज़ा के खंडहर | Mexico | मेक्सिको | 3
      the rock-cut tombs of Petra | पेट्रा की चट्टानों में कटी कब्रें | Jordan | जॉर्डन | 4
      the temples of Angkor Wat | अंगकोर वाट के मंदिर | Cambodia | कंबोडिया | 3
      the ruins of Persepolis | पर्सेपोलिस के खंडहर | Iran | ईरान | 4
      the ruins of Mohenjo-daro | मोहनजोदड़ो के खंडहर | Pakistan | पाकिस्तान | 2
      the Terracotta Army statues | टेराकोटा सेना की मूर्तियाँ | China | चीन | 3
      the standing stones of Stonehenge | स्टोनहेंज के खड़े पत्थर | United Kingdom | यूनाइटेड किंगडम | 3
      the ruins of Pompeii | पोम्पेई के खंडहर | Italy | इटली | 3
      the ruins of Troy | ट्रॉय के खंडहर | Turkey | तुर्की | 4
      the ruins of Babylon | बेबीलोन के खंडहर | Iraq | इराक | 4
      the ruins of Carthage | कार्थेज के खंडहर | Tunisia | ट्यूनीशिया | 5
      the rock-cut churches of Lalibela | लालीबेला के चट्टानों में कटे गिरजाघर | Ethiopia | इथियोपिया | 5
      the temple of Borobudur | बोरोबुदुर के मंदिर | Indonesia | इंडोनेशिया | 4
      the cave paintings of Ajanta | अजंता की गुफाओं के चित्र | India | भारत | 1
      the Moai statues of Easter Island | ईस्टर द्वीप की मोआई मूर्तियाँ | Chile | चिली | 5
      `,
  }));
  T.push(table({
    template: 'his-builders', subject: 'history', topic: 'ancient', source: BRIT, factKey: 'built-by',
    q: [(k) => `Which people built ${k}?`, (k) => `${k} किन लोगों ने बनाया?`],
    rev: { template: 'his-built', topic: 'modern', q: [(v) => `Which of these did the ${v} build?`, (v) => `${v} ने इनमें से क्या बनाया?`] },
    rows: `
      Machu Picchu | माचू पिच्चू | Incas | इंका | 3 | 3
      the Colosseum in Rome | रोम का कोलोसियम | Romans | रोमन | 1 | 2
      the Parthenon in Athens | एथेंस का पार्थेनन | Ancient Greeks | प्राचीन यूनानी | 2 | 2
      the Pyramids of Giza | गीज़ा के पिरामिड | Ancient Egyptians | प्राचीन मिस्री | 1 | 1
      Chichén Itzá | चिचेन इत्ज़ा | Maya | माया | 3 | 3
      Mohenjo-daro | मोहनजोदड़ो | People of the Indus Valley civilisation | सिंधु घाटी सभ्यता के लोग | 2 | 2
      Persepolis | पर्सेपोलिस | Persians | फ़ारसी | 4 | 4
      Angkor Wat | अंगकोर वाट | Khmer | ख्मेर | 4 | 4
      Petra | पेट्रा | Nabataeans | नबातियन | 5 | 5
      `,
  }));
  T.push(table({
    template: 'his-ruler', subject: 'history', topic: 'medieval', source: `${BRIT}; NCERT History, Classes 6–7`, factKey: 'ruler-dynasty',
    q: [(k) => `${k} was a ruler of which empire or dynasty?`, (k) => `${k} किस साम्राज्य या राजवंश के शासक थे?`],
    rev: { template: 'his-ruler-of', topic: 'wars', q: [(v) => `Who was a ruler of the ${v}?`, (v) => `${v} का शासक कौन था?`] },
    rows: `
      Akbar | अकबर | Mughal Empire | मुगल साम्राज्य | 1 | 1 | in
      Ashoka | अशोक | Maurya Empire | मौर्य साम्राज्य | 2 | 2 | in
      Samudragupta | समुद्रगुप्त | Gupta Empire | गुप्त साम्राज्य | 3 | 3 | in
      Krishnadevaraya | कृष्णदेवराय | Vijayanagara Empire | विजयनगर साम्राज्य | 3 | 3 | in
      Rajaraja I | राजराज प्रथम | Chola dynasty | चोल राजवंश | 3 | 3 | in
      Genghis Khan | चंगेज़ खान | Mongol Empire | मंगोल साम्राज्य | 1 | 1 | w
      Suleiman the Magnificent | सुलेमान द मैग्नीफ़िसेंट | Ottoman Empire | उस्मानी (ऑटोमन) साम्राज्य | 3 | 3 | w
      Charlemagne | शार्लमेन | Frankish (Carolingian) Empire | फ़्रैंकिश (कैरोलिंजियन) साम्राज्य | 4 | 4 | w
      Augustus | ऑगस्टस | Roman Empire | रोमन साम्राज्य | 3 | 3 | w
      Queen Victoria | महारानी विक्टोरिया | British Empire | ब्रिटिश साम्राज्य | 2 | 2 | w
      Ranjit Singh | रणजीत सिंह | Sikh Empire | सिख साम्राज्य | 2 | 2 | in
      Alauddin Khalji | अलाउद्दीन खिलजी | Khalji dynasty (Delhi Sultanate) | खिलजी वंश (दिल्ली सल्तनत) | 3 | 3 | in
      Qutb ud-Din Aibak | कुतुबुद्दीन ऐबक | Mamluk (Slave) dynasty | गुलाम वंश | 3 | 3 | in
      Sher Shah Suri | शेरशाह सूरी | Sur Empire | सूर साम्राज्य | 3 | 3 | in
      Kanishka | कनिष्क | Kushan Empire | कुषाण साम्राज्य | 4 | 4 | in
      Pulakeshin II | पुलकेशिन द्वितीय | Chalukya dynasty | चालुक्य राजवंश | 5 | 5 | in
      Kublai Khan | कुबलई खान | Yuan dynasty of China | चीन का युआन राजवंश | 4 | 4 | w
      Ramesses II | रामसेस द्वितीय | Ancient Egypt (New Kingdom) | प्राचीन मिस्र (नया साम्राज्य) | 4 | 4 | w
      Cyrus the Great | महान कुरुष (साइरस) | Achaemenid Persian Empire | हख़ामनी फ़ारसी साम्राज्य | 4 | 4 | w
      Harshavardhana | हर्षवर्धन | Pushyabhuti (Vardhana) dynasty | पुष्यभूति (वर्धन) वंश | 4 | 4 | in
      `,
  }));
  T.push(table({
    template: 'his-monument', subject: 'history', topic: 'medieval', source: `${BRIT}; Archaeological Survey of India`, factKey: 'built-for',
    q: [(k) => `Which ruler had ${k} built?`, (k) => `${k} किस शासक ने बनवाया?`],
    rows: `
      the Taj Mahal | ताजमहल | Shah Jahan | शाहजहाँ | 1
      the Red Fort in Delhi | दिल्ली का लाल किला | Shah Jahan | शाहजहाँ | 2
      Fatehpur Sikri | फ़तेहपुर सीकरी | Akbar | अकबर | 3
      the Buland Darwaza | बुलंद दरवाज़ा | Akbar | अकबर | 3
      the Charminar | चारमीनार | Muhammad Quli Qutb Shah | मुहम्मद कुली कुतुब शाह | 4
      the Great Stupa at Sanchi (first built) | साँची का महान स्तूप (पहला निर्माण) | Ashoka | अशोक | 3
      the Brihadeeswara Temple at Thanjavur | तंजावुर का बृहदेश्वर मंदिर | Rajaraja I | राजराज प्रथम | 3
      the Sun Temple at Konark | कोणार्क का सूर्य मंदिर | Narasimhadeva I | नरसिंहदेव प्रथम | 5
      the Hawa Mahal in Jaipur | जयपुर का हवा महल | Sawai Pratap Singh | सवाई प्रताप सिंह | 4
      the Jantar Mantar observatories | जंतर-मंतर वेधशालाएँ | Sawai Jai Singh II | सवाई जय सिंह द्वितीय | 4
      the Qutub Minar (begun by) | कुतुब मीनार (निर्माण आरंभ करने वाले) | Qutb ud-Din Aibak | कुतुबुद्दीन ऐबक | 2
      the Gol Gumbaz in Vijayapura | विजयपुरा का गोल गुंबज | Mohammed Adil Shah | मोहम्मद आदिल शाह | 5
      `,
  }));
  T.push(table({
    template: 'his-world-year', subject: 'history', topic: 'modern', source: BRIT, near: 6, factKey: 'world-year',
    q: [(k) => `In which year ${k}?`, (k) => `${k}?`],
    rows: `
      did the French Revolution begin | फ़्रांसीसी क्रांति किस वर्ष शुरू हुई | 1789 | 1789 | 3 | 3
      did the American colonies declare independence | अमेरिकी उपनिवेशों ने किस वर्ष स्वतंत्रता की घोषणा की | 1776 | 1776 | 3 | 3
      did the First World War begin | प्रथम विश्व युद्ध किस वर्ष शुरू हुआ | 1914 | 1914 | 2 | 2
      did the First World War end | प्रथम विश्व युद्ध किस वर्ष समाप्त हुआ | 1918 | 1918 | 3 | 3
      did the Second World War begin | द्वितीय विश्व युद्ध किस वर्ष शुरू हुआ | 1939 | 1939 | 2 | 2
      did the Second World War end | द्वितीय विश्व युद्ध किस वर्ष समाप्त हुआ | 1945 | 1945 | 2 | -
      did the Berlin Wall fall | बर्लिन की दीवार किस वर्ष गिरी | 1989 | 1989 | 3 | 3
      did the Russian Revolution take place | रूसी क्रांति किस वर्ष हुई | 1917 | 1917 | 3 | 3
      was the United Nations founded | संयुक्त राष्ट्र की स्थापना किस वर्ष हुई | 1945 | 1945 | 3 | -
      did the Titanic sink | टाइटैनिक किस वर्ष डूबा | 1912 | 1912 | 3 | 3
      did the Wright brothers make the first powered aeroplane flight | राइट बंधुओं ने पहली संचालित हवाई जहाज़ उड़ान किस वर्ष भरी | 1903 | 1903 | 3 | 3
      did Columbus first reach the Americas | कोलंबस पहली बार अमेरिका महाद्वीप किस वर्ष पहुँचा | 1492 | 1492 | 3 | 3
      was the Magna Carta sealed in England | इंग्लैंड में मैग्ना कार्टा पर किस वर्ष मुहर लगी | 1215 | 1215 | 4 | 4
      did the Soviet Union break up | सोवियत संघ किस वर्ष टूटा | 1991 | 1991 | 3 | 3
      did Nelson Mandela become President of South Africa | नेल्सन मंडेला किस वर्ष दक्षिण अफ़्रीका के राष्ट्रपति बने | 1994 | 1994 | 4 | 4
      was the Battle of Waterloo fought | वाटरलू का युद्ध किस वर्ष लड़ा गया | 1815 | 1815 | 4 | 4
      did the American Civil War begin | अमेरिकी गृहयुद्ध किस वर्ष शुरू हुआ | 1861 | 1861 | 4 | 4
      did the Great Fire of London take place | लंदन की भीषण आग किस वर्ष लगी | 1666 | 1666 | 4 | 4
      did humans first land on the Moon | मनुष्य पहली बार चंद्रमा पर किस वर्ष उतरा | 1969 | 1969 | 2 | 2
      did euro notes and coins come into use | यूरो के नोट और सिक्के किस वर्ष चलन में आए | 2002 | 2002 | 4 | 4
      did the Chernobyl nuclear disaster take place | चेर्नोबिल परमाणु दुर्घटना किस वर्ष हुई | 1986 | 1986 | 4 | 4
      did Yuri Gagarin become the first human in space | यूरी गागरिन किस वर्ष अंतरिक्ष में जाने वाले पहले मनुष्य बने | 1961 | 1961 | 3 | 3
      `,
  }));
  T.push(table({
    template: 'his-leader', subject: 'history', topic: 'wars', source: BRIT, factKey: 'leader-country',
    q: [(k) => `${k} was a leader of which country?`, (k) => `${k} किस देश के नेता थे?`],
    rev: { template: 'his-leader-of', topic: 'modern', q: [(v) => `Which of these was a leader of ${v}?`, (v) => `इनमें से कौन ${v} के नेता थे?`] },
    rows: `
      Nelson Mandela | नेल्सन मंडेला | South Africa | दक्षिण अफ़्रीका | 1 | 1
      Abraham Lincoln | अब्राहम लिंकन | United States | संयुक्त राज्य अमेरिका | 1 | 1
      Winston Churchill | विंस्टन चर्चिल | United Kingdom | यूनाइटेड किंगडम | 1 | 2
      Mao Zedong | माओ त्से-तुंग | China | चीन | 2 | 2
      Vladimir Lenin | व्लादिमीर लेनिन | Russia | रूस | 2 | 2
      Napoleon Bonaparte | नेपोलियन बोनापार्ट | France | फ़्रांस | 1 | 1
      Mustafa Kemal Atatürk | मुस्तफ़ा कमाल अतातुर्क | Turkey | तुर्की | 3 | 3
      Ho Chi Minh | हो ची मिन्ह | Vietnam | वियतनाम | 3 | 3
      Fidel Castro | फ़िदेल कास्त्रो | Cuba | क्यूबा | 2 | 2
      Otto von Bismarck | ओटो फ़ॉन बिस्मार्क | Germany | जर्मनी | 3 | 3
      Kwame Nkrumah | क्वामे एनक्रूमा | Ghana | घाना | 4 | 4
      Jomo Kenyatta | जोमो केन्याटा | Kenya | केन्या | 4 | 4
      Sheikh Mujibur Rahman | शेख मुजीबुर रहमान | Bangladesh | बांग्लादेश | 2 | 2
      Muhammad Ali Jinnah | मुहम्मद अली जिन्ना | Pakistan | पाकिस्तान | 1 | 1
      Sukarno | सुकर्णो | Indonesia | इंडोनेशिया | 4 | 4
      Gamal Abdel Nasser | जमाल अब्दुल नासिर | Egypt | मिस्र | 4 | 4
      Julius Nyerere | जूलियस न्येरेरे | Tanzania | तंज़ानिया | 5 | 5
      Charles de Gaulle | शार्ल द गॉल | France | फ़्रांस | 3 | 3
      Golda Meir | गोल्डा मेयर | Israel | इज़राइल | 4 | 4
      Solomon Bandaranaike | सोलोमन भंडारनायके | Sri Lanka | श्रीलंका | 5 | 5
      Kim Il Sung | किम इल-सुंग | North Korea | उत्तर कोरिया | 3 | 3
      `,
  }));
  T.push(table({
    template: 'his-battle', subject: 'history', topic: 'wars', source: BRIT, factKey: 'battle-country',
    q: [(k) => `In which present-day country was ${k} fought?`, (k) => `${k} आज के किस देश में लड़ा गया था?`],
    rows: `
      the Battle of Waterloo (1815) | वाटरलू का युद्ध (1815) | Belgium | बेल्जियम | 3
      the Battle of Hastings (1066) | हेस्टिंग्स का युद्ध (1066) | United Kingdom | यूनाइटेड किंगडम | 3
      the Battle of Gettysburg (1863) | गेटिसबर्ग का युद्ध (1863) | United States | संयुक्त राज्य अमेरिका | 3
      the Battle of Stalingrad (1942–43) | स्टेलिनग्राद का युद्ध (1942–43) | Russia | रूस | 3
      the Battle of Plassey (1757) | प्लासी का युद्ध (1757) | India | भारत | 2
      the Battle of Gallipoli (1915–16) | गैलीपोली का युद्ध (1915–16) | Turkey | तुर्की | 4
      the Battle of the Somme (1916) | सोम का युद्ध (1916) | France | फ़्रांस | 4
      the Battle of Dien Bien Phu (1954) | दिएन बिएन फू का युद्ध (1954) | Vietnam | वियतनाम | 5
      the Battle of Thermopylae (480 BCE) | थर्मोपिली का युद्ध (480 ई.पू.) | Greece | यूनान | 4
      the Battle of El Alamein (1942) | अल अलामीन का युद्ध (1942) | Egypt | मिस्र | 4
      the Battle of Haldighati (1576) | हल्दीघाटी का युद्ध (1576) | India | भारत | 2
      `,
  }));
  T.push(table({
    template: 'his-invention', subject: 'history', topic: 'inventions', source: `${BRIT} (entry for each invention)`, factKey: 'invented-by',
    q: [(k) => `Who is credited with inventing ${k}?`, (k) => `${k} के आविष्कार का श्रेय किसे दिया जाता है?`],
    rev: { template: 'his-invention-of', topic: 'medieval', q: [(v) => `Which of these is ${v} credited with inventing?`, (v) => `इनमें से किसके आविष्कार का श्रेय ${v} को दिया जाता है?`] },
    rows: `
      the telephone | टेलीफ़ोन | Alexander Graham Bell | अलेक्ज़ेंडर ग्राहम बेल | 1 | 1
      the practical electric light bulb | व्यावहारिक बिजली का बल्ब | Thomas Edison | थॉमस एडिसन | 1 | 2
      radio communication over long distances | लंबी दूरी का रेडियो संचार | Guglielmo Marconi | गुलिएल्मो मार्कोनी | 3 | 3
      the first powered aeroplane | पहला संचालित हवाई जहाज़ | Wright brothers | राइट बंधु | 1 | 1
      the movable-type printing press in Europe | यूरोप में चल टाइप वाली छपाई मशीन | Johannes Gutenberg | योहानेस गुटेनबर्ग | 3 | 3
      the World Wide Web | वर्ल्ड वाइड वेब | Tim Berners-Lee | टिम बर्नर्स-ली | 3 | 3
      dynamite | डायनामाइट | Alfred Nobel | अल्फ़्रेड नोबेल | 3 | 3
      the first working television | पहला चलने वाला टेलीविज़न | John Logie Baird | जॉन लोगी बेयर्ड | 3 | 3
      the phonograph | फ़ोनोग्राफ़ | Thomas Edison | थॉमस एडिसन | 3 | -
      the electric battery | विद्युत बैटरी | Alessandro Volta | अलेस्सांद्रो वोल्टा | 3 | 3
      the ballpoint pen | बॉलपॉइंट पेन | László Bíró | लास्लो बीरो | 4 | 4
      the jet engine | जेट इंजन | Frank Whittle | फ़्रैंक व्हिटल | 4 | 4
      the electric telegraph code of dots and dashes | बिंदु और डैश वाला तार (टेलीग्राफ़) कोड | Samuel Morse | सैमुअल मोर्स | 3 | 3
      the first handheld mobile phone | पहला हाथ में पकड़ने वाला मोबाइल फ़ोन | Martin Cooper | मार्टिन कूपर | 5 | 5
      the computer mouse | कंप्यूटर माउस | Douglas Engelbart | डगलस एंगेलबार्ट | 5 | 5
      the steam engine with a separate condenser | अलग संघनित्र वाला भाप इंजन | James Watt | जेम्स वॉट | 3 | 3
      the cotton gin | कॉटन जिन | Eli Whitney | एली व्हिटनी | 5 | 5
      the first successful polio vaccine | पोलियो का पहला सफल टीका | Jonas Salk | जोनास सॉक | 4 | 4
      the alternating-current induction motor | प्रत्यावर्ती धारा वाली प्रेरण मोटर | Nikola Tesla | निकोला टेस्ला | 4 | 4
      the mercury thermometer | पारे वाला थर्मामीटर | Daniel Gabriel Fahrenheit | डैनियल गैब्रियल फ़ारेनहाइट | 5 | 5
      `,
  }));
  T.push(table({
    template: 'his-discovery', subject: 'history', topic: 'inventions', source: BRIT, factKey: 'explorer',
    q: [(k) => `Which explorer ${k}?`, (k) => `किस खोजकर्ता ने ${k}?`],
    rows: `
      first reached India by sea from Europe (1498) | यूरोप से समुद्र के रास्ते पहली बार भारत पहुँचने का काम (1498) किया | Vasco da Gama | वास्को द गामा | 2
      led the expedition that first sailed round the world (1519–22) | उस अभियान का नेतृत्व किया जिसने पहली बार समुद्र से दुनिया की परिक्रमा की (1519–22) | Ferdinand Magellan | फ़र्डिनेंड मैगलन | 3
      reached the Americas in 1492 | 1492 में अमेरिका महाद्वीप तक पहुँचने का काम किया | Christopher Columbus | क्रिस्टोफ़र कोलंबस | 1
      led the first expedition to reach the South Pole (1911) | दक्षिणी ध्रुव पहुँचने वाले पहले अभियान (1911) का नेतृत्व किया | Roald Amundsen | रोआल्ड आमुंडसेन | 4
      first mapped the east coast of Australia for Britain (1770) | ब्रिटेन के लिए ऑस्ट्रेलिया के पूर्वी तट का पहला नक्शा (1770) बनाया | James Cook | जेम्स कुक | 4
      travelled from Venice to the court of Kublai Khan | वेनिस से कुबलई खान के दरबार तक की यात्रा की | Marco Polo | मार्को पोलो | 3
      with Tenzing Norgay first climbed Mount Everest (1953) | तेनज़िंग नोर्गे के साथ पहली बार एवरेस्ट (1953) पर चढ़ाई की | Edmund Hillary | एडमंड हिलेरी | 2
      travelled from Morocco across Africa and Asia to India in the 14th century | 14वीं शताब्दी में मोरक्को से अफ़्रीका और एशिया होते हुए भारत तक यात्रा की | Ibn Battuta | इब्न बतूता | 3
      led the great Chinese treasure fleets across the Indian Ocean (1405–33) | हिंद महासागर के पार चीन के विशाल खज़ाना बेड़ों का नेतृत्व किया (1405–33) | Zheng He | झेंग हे | 5
      conquered the Aztec Empire for Spain (1521) | स्पेन के लिए एज़्टेक साम्राज्य जीता (1521) | Hernán Cortés | एर्नान कोर्तेस | 4
      conquered the Inca Empire for Spain (1530s) | स्पेन के लिए इंका साम्राज्य जीता (1530 के दशक में) | Francisco Pizarro | फ़्रांसिस्को पिज़ारो | 4
      was the first European to reach New Zealand (1642) | न्यूज़ीलैंड पहुँचने वाले पहले यूरोपीय थे (1642) | Abel Tasman | एबेल तस्मान | 5
      was the Chinese monk who travelled to India for Buddhist texts in the 7th century | सातवीं शताब्दी में बौद्ध ग्रंथों के लिए भारत आए चीनी भिक्षु थे | Xuanzang | ह्वेनसांग | 3
      `,
  }));
  T.push(table({
    template: 'his-wonder', subject: 'history', topic: 'ancient', source: `${BRIT}, Seven Wonders of the Ancient World`, factKey: 'wonder-place',
    q: [(k) => `Which of the Seven Wonders of the Ancient World stood at ${k}?`, (k) => `प्राचीन विश्व के सात आश्चर्यों में से कौन सा ${k} में था?`],
    rows: `
      Giza in Egypt | मिस्र के गीज़ा | The Great Pyramid | महान पिरामिड | 2
      Babylon | बेबीलोन | The Hanging Gardens | झूलते बाग | 3
      Ephesus | इफ़िसुस | The Temple of Artemis | आर्टेमिस का मंदिर | 5
      Olympia in Greece | यूनान के ओलंपिया | The Statue of Zeus | ज़्यूस की मूर्ति | 4
      Halicarnassus | हैलिकारनासस | The Mausoleum | मकबरा (मॉसोलियम) | 5
      the harbour of Rhodes | रोड्स के बंदरगाह | The Colossus | विशाल मूर्ति (कोलोसस) | 4
      Alexandria | सिकंदरिया | The Lighthouse (Pharos) | प्रकाश स्तंभ (फ़ारोस) | 3
      `,
  }));
  T.push(table({
    template: 'his-ancient-figure', subject: 'history', topic: 'ancient', source: BRIT, factKey: 'ancient-figure',
    q: [(k) => `${k} belonged to which ancient civilisation?`, (k) => `${k} किस प्राचीन सभ्यता से थे?`],
    rows: `
      Julius Caesar | जूलियस सीज़र | Ancient Rome | प्राचीन रोम | 1
      Cleopatra | क्लियोपेट्रा | Ancient Egypt | प्राचीन मिस्र | 2
      Tutankhamun | तूतनखामेन | Ancient Egypt | प्राचीन मिस्र | 2
      Hammurabi | हम्मुराबी | Babylonia | बेबीलोनिया | 4
      Socrates | सुकरात | Ancient Greece | प्राचीन यूनान | 2
      Confucius | कन्फ़्यूशियस | Ancient China | प्राचीन चीन | 2
      Hannibal | हैनिबल | Carthage | कार्थेज | 4
      Spartacus | स्पार्टाकस | Ancient Rome | प्राचीन रोम | 4
      Homer | होमर | Ancient Greece | प्राचीन यूनान | 3
      Pericles | पेरिक्लीज़ | Ancient Greece | प्राचीन यूनान | 4
      Darius I | दारा प्रथम | Ancient Persia | प्राचीन फ़ारस | 4
      Nefertiti | नेफ़र्टिटी | Ancient Egypt | प्राचीन मिस्र | 4
      Qin Shi Huang | छिन शी हुआंग | Ancient China | प्राचीन चीन | 3
      Nebuchadnezzar II | नबूकदनेस्सर द्वितीय | Babylonia | बेबीलोनिया | 5
      `,
  }));
  T.push(table({
    template: 'his-invention-year', subject: 'history', topic: 'inventions', source: `${BRIT} (entry for each invention)`, near: 6, factKey: 'invention-year',
    q: [(k) => `In which year ${k}?`, (k) => `${k}?`],
    rows: `
      did Alexander Graham Bell patent the telephone | अलेक्ज़ेंडर ग्राहम बेल ने टेलीफ़ोन का पेटेंट किस वर्ष कराया | 1876 | 1876 | 4
      did Alexander Fleming discover penicillin | अलेक्ज़ेंडर फ़्लेमिंग ने पेनिसिलिन की खोज किस वर्ष की | 1928 | 1928 | 4
      did Wilhelm Röntgen discover X-rays | विल्हेल्म रॉन्टगन ने एक्स-किरणों की खोज किस वर्ष की | 1895 | 1895 | 5
      did Tim Berners-Lee propose the World Wide Web | टिम बर्नर्स-ली ने वर्ल्ड वाइड वेब का प्रस्ताव किस वर्ष रखा | 1989 | 1989 | 4
      was Dolly the sheep, the first cloned mammal, born | पहली क्लोन स्तनधारी, डॉली भेड़, किस वर्ष पैदा हुई | 1996 | 1996 | 4
      did Watson and Crick describe the double helix of DNA | वॉटसन और क्रिक ने डीएनए की दोहरी कुंडली का वर्णन किस वर्ष किया | 1953 | 1953 | 5
      was the first successful polio vaccine announced | पोलियो के पहले सफल टीके की घोषणा किस वर्ष हुई | 1955 | 1955 | 5
      did Alfred Nobel patent dynamite | अल्फ़्रेड नोबेल ने डायनामाइट का पेटेंट किस वर्ष कराया | 1867 | 1867 | 5
      did Thomas Edison show his electric light bulb | थॉमस एडिसन ने अपना बिजली का बल्ब किस वर्ष दिखाया | 1879 | 1879 | 4
      did Karl Benz build the first practical motor car | कार्ल बेंज़ ने पहली व्यावहारिक मोटर कार किस वर्ष बनाई | 1885 | 1885 | 5
      was the first photograph taken, by Nicéphore Niépce | निसेफ़ोर नीएप्स ने पहली तस्वीर किस वर्ष खींची | 1826 | 1826 | 5
      did the first passenger railway, Stockton and Darlington, open | पहली यात्री रेल, स्टॉकटन और डार्लिंगटन, किस वर्ष शुरू हुई | 1825 | 1825 | 5
      was India's first passenger train run, from Bombay to Thane | भारत की पहली यात्री रेलगाड़ी, बंबई से ठाणे, किस वर्ष चली | 1853 | 1853 | 3
      did Marconi send a radio signal across the Atlantic | मार्कोनी ने अटलांटिक के पार रेडियो संकेत किस वर्ष भेजा | 1901 | 1901 | 5
      did the first human heart transplant take place | मनुष्य का पहला हृदय प्रत्यारोपण किस वर्ष हुआ | 1967 | 1967 | 5
      `,
  }));
  return T.flat();
}

function space() {
  const T = [];
  T.push(table({
    template: 'spa-planet-order', subject: 'space', topic: 'planets', source: 'NASA, Solar System Exploration: Planets', factKey: 'planet-order',
    q: [(k) => `Which planet is ${k} from the Sun?`, (k) => `सूर्य से ${k} ग्रह कौन सा है?`],
    rev: { template: 'spa-planet-place', topic: 'stars', q: [(v) => `Counting from the Sun, what place is ${v} among the planets?`, (v) => `सूर्य से गिनने पर ग्रहों में ${v} किस स्थान पर है?`] },
    rows: `
      the first | पहला | Mercury | बुध | 2 | 2
      the second | दूसरा | Venus | शुक्र | 3 | 3
      the third | तीसरा | Earth | पृथ्वी | 1 | 1
      the fourth | चौथा | Mars | मंगल | 2 | 2
      the fifth | पाँचवाँ | Jupiter | बृहस्पति | 3 | 3
      the sixth | छठा | Saturn | शनि | 3 | 3
      the seventh | सातवाँ | Uranus | अरुण (यूरेनस) | 4 | 4
      the eighth | आठवाँ | Neptune | वरुण (नेपच्यून) | 3 | 4
      `,
  }));
  T.push(table({
    template: 'spa-planet-fact', subject: 'space', topic: 'planets', source: 'NASA, Solar System Exploration: Planets', factKey: 'planet-fact',
    q: [(k) => `Which planet ${k}?`, (k) => `कौन सा ग्रह ${k}?`],
    rows: `
      is known as the Red Planet | लाल ग्रह कहलाता है | Mars | मंगल | 1
      is the largest in the Solar System | सौरमंडल का सबसे बड़ा ग्रह है | Jupiter | बृहस्पति | 1
      is the hottest in the Solar System | सौरमंडल का सबसे गर्म ग्रह है | Venus | शुक्र | 3
      is the smallest in the Solar System | सौरमंडल का सबसे छोटा ग्रह है | Mercury | बुध | 2
      is best known for its bright rings | अपने चमकीले वलयों के लिए सबसे प्रसिद्ध है | Saturn | शनि | 1
      is the farthest from the Sun | सूर्य से सबसे दूर है | Neptune | वरुण (नेपच्यून) | 2
      spins on its side, its axis tilted about 98 degrees | करवट लेकर घूमता है, इसका अक्ष लगभग 98 डिग्री झुका है | Uranus | अरुण (यूरेनस) | 4
      has a giant storm called the Great Red Spot | पर एक विशाल तूफ़ान है जिसे ग्रेट रेड स्पॉट कहते हैं | Jupiter | बृहस्पति | 3
      has Olympus Mons, the tallest volcano known in the Solar System | पर ओलंपस मॉन्स है, सौरमंडल का सबसे ऊँचा ज्ञात ज्वालामुखी | Mars | मंगल | 4
      is called the Morning Star or Evening Star | भोर का तारा या साँझ का तारा कहलाता है | Venus | शुक्र | 3
      takes the shortest time to go round the Sun (88 days) | सूर्य की परिक्रमा सबसे कम समय (88 दिन) में करता है | Mercury | बुध | 3
      is the only one known to have life | एकमात्र ग्रह है जिस पर जीवन ज्ञात है | Earth | पृथ्वी | 1
      is the least dense, less dense than water | सबसे कम घनत्व वाला है, पानी से भी कम | Saturn | शनि | 5
      was found in 1846 by mathematics before it was seen | 1846 में देखे जाने से पहले गणित से खोजा गया था | Neptune | वरुण (नेपच्यून) | 5
      `,
  }));
  T.push(table({
    template: 'spa-moon', subject: 'space', topic: 'moons', source: 'NASA, Solar System Exploration: Moons', factKey: 'moon-of',
    q: [(k) => `${k} is a moon of which planet?`, (k) => `${k} किस ग्रह का चंद्रमा है?`],
    rev: { template: 'spa-moon-of', topic: 'planets', q: [(v) => `Which of these is a moon of ${v}?`, (v) => `इनमें से कौन ${v} का चंद्रमा है?`] },
    rows: `
      Titan | टाइटन | Saturn | शनि | 3 | 3
      Europa | यूरोपा | Jupiter | बृहस्पति | 3 | 3
      Ganymede | गैनिमीड | Jupiter | बृहस्पति | 3 | 3
      Io | आयो | Jupiter | बृहस्पति | 3 | 3
      Callisto | कैलिस्टो | Jupiter | बृहस्पति | 4 | 4
      Phobos | फ़ोबोस | Mars | मंगल | 3 | 3
      Deimos | डीमोस | Mars | मंगल | 4 | 3
      Triton | ट्राइटन | Neptune | वरुण (नेपच्यून) | 4 | 4
      Enceladus | एन्सेलाडस | Saturn | शनि | 4 | 4
      Mimas | मिमास | Saturn | शनि | 5 | 5
      Miranda | मिरांडा | Uranus | अरुण (यूरेनस) | 5 | 5
      Titania | टाइटेनिया | Uranus | अरुण (यूरेनस) | 5 | 5
      Oberon | ओबेरॉन | Uranus | अरुण (यूरेनस) | 5 | 5
      Rhea | रिया | Saturn | शनि | 5 | 5
      `,
  }));
  T.push(table({
    template: 'spa-mission-country', subject: 'space', topic: 'missions', source: 'NASA Space Science Data Coordinated Archive; ISRO, Missions', factKey: 'mission-country',
    q: [(k) => `Which country launched the ${k} mission?`, (k) => `${k} अभियान किस देश ने भेजा?`],
    rows: `
      Chandrayaan-3 | चंद्रयान-3 | India | भारत | 1
      Mars Orbiter (Mangalyaan) | मंगलयान (मार्स ऑर्बिटर) | India | भारत | 2
      Apollo 11 | अपोलो 11 | United States | संयुक्त राज्य अमेरिका | 1
      Sputnik 1 | स्पुतनिक 1 | Soviet Union | सोवियत संघ | 2
      Vostok 1 | वोस्तोक 1 | Soviet Union | सोवियत संघ | 3
      Chang'e 4 | चांग'ई 4 | China | चीन | 4
      Tianwen-1 | थ्यानवन-1 | China | चीन | 5
      Hayabusa2 | हायाबुसा2 | Japan | जापान | 5
      Voyager 1 | वॉयेजर 1 | United States | संयुक्त राज्य अमेरिका | 3
      Aryabhata (satellite) | आर्यभट (उपग्रह) | India | भारत | 3
      Aditya-L1 | आदित्य-एल1 | India | भारत | 2
      Shenzhou 5 | शेनझोउ 5 | China | चीन | 4
      Luna 2 | लूना 2 | Soviet Union | सोवियत संघ | 4
      Perseverance rover | पर्सिवियरेंस रोवर | United States | संयुक्त राज्य अमेरिका | 3
      SLIM moon lander | स्लिम चंद्र लैंडर | Japan | जापान | 5
      `,
  }));
  T.push(table({
    template: 'spa-mission-target', subject: 'space', topic: 'missions', source: 'NASA Space Science Data Coordinated Archive; ISRO, Missions', factKey: 'mission-target',
    q: [(k) => `What did the ${k} mission travel to study?`, (k) => `${k} अभियान किसका अध्ययन करने गया?`],
    rows: `
      Chandrayaan-1 | चंद्रयान-1 | The Moon | चंद्रमा | 1
      Mangalyaan | मंगलयान | Mars | मंगल | 1
      Aditya-L1 | आदित्य-एल1 | The Sun | सूर्य | 2
      Juno | जूनो | Jupiter | बृहस्पति | 4
      Cassini | कैसिनी | Saturn | शनि | 4
      New Horizons | न्यू होराइज़न्स | Pluto | प्लूटो | 4
      MESSENGER | मैसेंजर | Mercury | बुध | 5
      Magellan | मैगलन | Venus | शुक्र | 5
      Parker Solar Probe | पार्कर सोलर प्रोब | The Sun | सूर्य | 4
      Curiosity rover | क्यूरियोसिटी रोवर | Mars | मंगल | 3
      Galileo | गैलीलियो | Jupiter | बृहस्पति | 4
      Rosetta | रोज़ेटा | A comet | एक धूमकेतु | 5
      Apollo 11 | अपोलो 11 | The Moon | चंद्रमा | 1
      `,
  }));
  T.push(table({
    template: 'spa-first', subject: 'space', topic: 'astronauts', source: 'NASA History Office; ISRO; Encyclopaedia Britannica', factKey: 'space-first',
    q: [(k) => `Who ${k}?`, (k) => `${k}?`],
    rows: `
      was the first human in space (1961) | अंतरिक्ष में जाने वाले पहले मनुष्य (1961) कौन थे | Yuri Gagarin | यूरी गागरिन | 1
      was the first person to walk on the Moon | चंद्रमा पर चलने वाले पहले व्यक्ति कौन थे | Neil Armstrong | नील आर्मस्ट्रांग | 1
      was the first woman in space (1963) | अंतरिक्ष में जाने वाली पहली महिला (1963) कौन थीं | Valentina Tereshkova | वैलेंटीना तेरेश्कोवा | 2
      was the first Indian in space (1984) | अंतरिक्ष में जाने वाले पहले भारतीय (1984) कौन थे | Rakesh Sharma | राकेश शर्मा | 1
      was the first woman born in India to go to space | अंतरिक्ष में जाने वाली भारत में जन्मी पहली महिला कौन थीं | Kalpana Chawla | कल्पना चावला | 2
      was the second person to walk on the Moon | चंद्रमा पर चलने वाले दूसरे व्यक्ति कौन थे | Buzz Aldrin | बज़ एल्ड्रिन | 3
      made the first spacewalk (1965) | पहली बार अंतरिक्ष में चहलकदमी (1965) किसने की | Alexei Leonov | अलेक्सी लियोनोव | 3
      was the first Chinese astronaut in space (2003) | अंतरिक्ष में जाने वाले पहले चीनी यात्री (2003) कौन थे | Yang Liwei | यांग लिवेई | 4
      was the first American woman in space (1983) | अंतरिक्ष में जाने वाली पहली अमेरिकी महिला (1983) कौन थीं | Sally Ride | सैली राइड | 4
      was the first American to orbit the Earth (1962) | पृथ्वी की परिक्रमा करने वाले पहले अमेरिकी (1962) कौन थे | John Glenn | जॉन ग्लेन | 4
      `,
  }));
  T.push(table({
    template: 'spa-astronomer', subject: 'space', topic: 'astronauts', source: BRIT, factKey: 'astronomer',
    q: [(k) => `Which astronomer ${k}?`, (k) => `किस खगोलविद ने ${k}?`],
    rows: `
      put the Sun, not the Earth, at the centre of the planets' orbits (1543) | ग्रहों की कक्षाओं के केंद्र में पृथ्वी के बजाय सूर्य को रखा (1543) | Nicolaus Copernicus | निकोलस कोपरनिकस | 3
      first saw four moons of Jupiter through a telescope (1610) | दूरबीन से पहली बार बृहस्पति के चार चंद्रमा देखे (1610) | Galileo Galilei | गैलीलियो गैलिली | 2
      wrote the Aryabhatiya and taught that the Earth turns on its axis | आर्यभटीय लिखा और बताया कि पृथ्वी अपनी धुरी पर घूमती है | Aryabhata | आर्यभट | 2
      showed that galaxies are moving away from us (1929) | दिखाया कि आकाशगंगाएँ हमसे दूर जा रही हैं (1929) | Edwin Hubble | एडविन हबल | 4
      worked out the greatest mass a white dwarf star can have | गणना की कि किसी श्वेत वामन तारे का अधिकतम द्रव्यमान कितना हो सकता है | Subrahmanyan Chandrasekhar | सुब्रह्मण्यन चंद्रशेखर | 4
      predicted that black holes give off radiation | भविष्यवाणी की कि कृष्ण विवर (ब्लैक होल) विकिरण छोड़ते हैं | Stephen Hawking | स्टीफ़न हॉकिंग | 2
      discovered the planet Uranus (1781) | अरुण (यूरेनस) ग्रह की खोज की (1781) | William Herschel | विलियम हर्शेल | 4
      predicted the return of the comet now named after him | उस धूमकेतु के लौटने की भविष्यवाणी की जो अब उनके नाम से जाना जाता है | Edmond Halley | एडमंड हैली | 3
      discovered Pluto (1930) | प्लूटो की खोज की (1930) | Clyde Tombaugh | क्लाइड टॉमबॉ | 5
      `,
  }));
  return T.flat();
}

function nature() {
  const T = [];
  T.push(table({
    template: 'nat-class', subject: 'nature', topic: 'animals', source: `${BRIT}; NCERT Science, Class 9, chapter 7`, factKey: 'animal-class',
    q: [(k) => `What kind of animal is the ${k}?`, (k) => `${k} किस प्रकार का जीव है?`],
    rev: { template: 'nat-class-of', topic: 'sea', q: [(v) => `Which of these animals is a ${v.toLowerCase()}?`, (v) => `इनमें से कौन सा जीव ${v} है?`] },
    rows: `
      dolphin | डॉल्फ़िन | Mammal | स्तनधारी | 2 | 2 | sea
      bat | चमगादड़ | Mammal | स्तनधारी | 2 | 2
      whale | व्हेल | Mammal | स्तनधारी | 2 | 2 | sea
      penguin | पेंगुइन | Bird | पक्षी | 2 | 2 | sea
      ostrich | शुतुरमुर्ग | Bird | पक्षी | 1 | 1
      frog | मेंढक | Amphibian | उभयचर | 2 | 2
      salamander | सैलामैंडर | Amphibian | उभयचर | 4 | 4
      crocodile | मगरमच्छ | Reptile | सरीसृप | 2 | 2
      turtle | कछुआ | Reptile | सरीसृप | 3 | 3 | sea
      snake | साँप | Reptile | सरीसृप | 1 | 1
      shark | शार्क | Fish | मछली | 2 | 2 | sea
      seahorse | समुद्री घोड़ा (सीहॉर्स) | Fish | मछली | 4 | 4 | sea
      platypus | प्लैटिपस | Mammal | स्तनधारी | 4 | 4
      kiwi | कीवी | Bird | पक्षी | 3 | 3
      eel | ईल | Fish | मछली | 4 | 4 | sea
      lizard | छिपकली | Reptile | सरीसृप | 1 | 1
      toad | टोड | Amphibian | उभयचर | 3 | 3
      seal | सील | Mammal | स्तनधारी | 3 | 3 | sea
      pangolin | पैंगोलिन | Mammal | स्तनधारी | 4 | 4
      butterfly | तितली | Insect | कीट | 1 | 1
      ant | चींटी | Insect | कीट | 1 | 1
      grasshopper | टिड्डा | Insect | कीट | 2 | 2
      chameleon | गिरगिट | Reptile | सरीसृप | 2 | 2
      newt | न्यूट | Amphibian | उभयचर | 4 | 4
      hummingbird | हमिंगबर्ड | Bird | पक्षी | 2 | 2
      walrus | वॉलरस | Mammal | स्तनधारी | 3 | 3 | sea
      `,
  }));
  T.push(table({
    template: 'nat-record', subject: 'nature', topic: 'animals', source: `${BRIT}; Guinness World Records (animal records)`, factKey: 'animal-record',
    q: [(k) => `Which animal is ${k}?`, (k) => `${k} कौन सा जीव है?`],
    rev: { template: 'nat-record-of', topic: 'birds', q: [(v) => `What is the ${v.toLowerCase()} known for?`, (v) => `${v} किस बात के लिए जाना जाता है?`] },
    rows: `
      the fastest land animal | ज़मीन पर सबसे तेज़ दौड़ने वाला जीव | Cheetah | चीता | 1 | 1
      the largest animal that has ever lived | अब तक का सबसे बड़ा जीव | Blue whale | ब्लू व्हेल | 1 | 2
      the tallest animal | सबसे ऊँचा जीव | Giraffe | जिराफ़ | 1 | 1
      the largest bird | सबसे बड़ा पक्षी | Ostrich | शुतुरमुर्ग | 2 | 2
      the largest land animal | ज़मीन पर रहने वाला सबसे बड़ा जीव | African elephant | अफ़्रीकी हाथी | 1 | 2
      the smallest bird | सबसे छोटा पक्षी | Bee hummingbird | बी हमिंगबर्ड | 4 | 4
      the fastest animal in a dive | गोता लगाते समय सबसे तेज़ जीव | Peregrine falcon | पेरेग्रीन बाज़ | 3 | 3
      the largest fish | सबसे बड़ी मछली | Whale shark | व्हेल शार्क | 3 | 3
      the largest living reptile | सबसे बड़ा जीवित सरीसृप | Saltwater crocodile | खारे पानी का मगरमच्छ | 4 | 4
      the largest cat | सबसे बड़ी बिल्ली प्रजाति | Tiger | बाघ | 3 | 3
      the only mammal that can truly fly | एकमात्र स्तनधारी जो सचमुच उड़ सकता है | Bat | चमगादड़ | 2 | 2
      the slowest-moving mammal | सबसे धीमा चलने वाला स्तनधारी | Sloth | स्लॉथ | 3 | 3
      the longest snake | सबसे लंबा साँप | Reticulated python | जालीदार अजगर | 4 | 4
      the bird with the largest wingspan | सबसे लंबे फैले पंखों वाला पक्षी | Wandering albatross | वांडरिंग अल्बाट्रॉस | 4 | 4
      `,
  }));
  T.push(table({
    template: 'nat-bird-fact', subject: 'nature', topic: 'birds', source: `${BRIT}; Salim Ali, The Book of Indian Birds`, factKey: 'bird-fact',
    q: [(k) => `Which bird ${k}?`, (k) => `कौन सा पक्षी ${k}?`],
    rows: `
      is India's national bird | भारत का राष्ट्रीय पक्षी है | Peacock | मोर | 1
      can fly backwards | पीछे की ओर भी उड़ सकता है | Hummingbird | हमिंगबर्ड | 3
      cannot fly and lives in New Zealand's forests | उड़ नहीं सकता और न्यूज़ीलैंड के जंगलों में रहता है | Kiwi | कीवी | 3
      can copy human speech | इंसानों की बोली की नकल कर सकता है | Parrot | तोता | 1
      lays its eggs in other birds' nests | दूसरे पक्षियों के घोंसलों में अंडे देता है | Cuckoo (koel) | कोयल | 3
      turns its head almost all the way round | अपना सिर लगभग पूरा पीछे घुमा लेता है | Owl | उल्लू | 2
      weaves a hanging nest from grass | घास से लटकता हुआ घोंसला बुनता है | Weaver bird (baya) | बया | 3
      is the largest penguin | सबसे बड़ा पेंगुइन है | Emperor penguin | एम्परर पेंगुइन | 4
      is famous for its pink feathers | अपने गुलाबी पंखों के लिए प्रसिद्ध है | Flamingo | फ़्लेमिंगो (राजहंस) | 2
      drums on tree trunks with its beak | अपनी चोंच से पेड़ के तनों को ठकठकाता है | Woodpecker | कठफोड़वा | 2
      lived only on Mauritius and died out in the 17th century | केवल मॉरीशस में पाया जाता था और 17वीं शताब्दी में विलुप्त हो गया | Dodo | डोडो | 3
      `,
  }));
  T.push(table({
    template: 'nat-home', subject: 'nature', topic: 'insects', source: 'Oxford English Dictionary', latin: true, factKey: 'animal-home',
    q: [(k) => `In English, what is the home of a ${k} called?`, (k) => `अंग्रेज़ी में ${k} के घर को क्या कहते हैं?`],
    rows: `
      bee | मधुमक्खी | Hive | Hive | 1
      bird | चिड़िया | Nest | Nest | 1
      lion | शेर | Den | Den | 2
      rabbit | खरगोश | Burrow | Burrow | 3
      horse | घोड़े | Stable | Stable | 2
      dog | कुत्ते | Kennel | Kennel | 2
      spider | मकड़ी | Web | Web | 1
      pig | सूअर | Sty | Sty | 3
      eagle | ईगल (गरुड़) | Eyrie | Eyrie | 5
      beaver | बीवर | Lodge | Lodge | 5
      cow | गाय | Shed | Shed | 2
      `,
  }));
  T.push(table({
    template: 'nat-insect-fact', subject: 'nature', topic: 'insects', source: `${BRIT}; NCERT Science, Class 6`, near: 2, factKey: 'legs',
    q: [(k) => `How many legs does ${k} have?`, (k) => `${k} के कितने पैर होते हैं?`],
    rows: `
      an insect | किसी कीट | 6 | 6 | 2
      a spider | मकड़ी | 8 | 8 | 1
      a crab (counting its claws) | केकड़े (पंजों समेत) | 10 | 10 | 4
      a scorpion | बिच्छू | 8 | 8 | 3
      an octopus (counting its arms) | ऑक्टोपस (भुजाएँ गिनकर) | 8 | 8 | 2
      a starfish usually (counting its arms) | आमतौर पर तारामछली (भुजाएँ गिनकर) | 5 | 5 | 3
      `,
  }));
  T.push(table({
    template: 'nat-small', subject: 'nature', topic: 'insects', source: `${BRIT}; NCERT Science, Classes 6–8`, factKey: 'small-creature',
    q: [(k) => `Which small creature ${k}?`, (k) => `कौन सा छोटा जीव ${k}?`],
    rows: `
      makes honey | शहद बनाता है | Honeybee | मधुमक्खी | 1
      makes silk for its cocoon | अपने कोए के लिए रेशम बनाता है | Silkworm | रेशम का कीड़ा | 1
      spreads malaria | मलेरिया फैलाता है | Mosquito (female Anopheles) | मच्छर (मादा एनोफ़िलीज़) | 1
      glows at night to find a mate | साथी खोजने के लिए रात में चमकता है | Firefly | जुगनू | 1
      grows from a caterpillar | इल्ली से बनता है | Butterfly | तितली | 1
      lives in huge mounds it builds of soil | मिट्टी से बने बड़े टीलों में रहता है | Termite | दीमक | 2
      moves with one muscular foot and carries a shell | एक मांसल पैर से चलता है और खोल लिए रहता है | Snail | घोंघा | 2
      is the main food of many birds and turns soil, without legs | बिना पैरों के मिट्टी पलटता है और कई पक्षियों का भोजन है | Earthworm | केंचुआ | 2
      can change colour to match its surroundings | अपने आसपास के रंग में रंग बदल सकता है | Chameleon | गिरगिट | 1
      hunts with a sting at the tip of its tail | पूँछ के सिरे के डंक से शिकार करता है | Scorpion | बिच्छू | 2
      `,
  }));
  T.push(table({
    template: 'nat-sea', subject: 'nature', topic: 'sea', source: `${BRIT}; NOAA Ocean Service`, factKey: 'sea-creature',
    q: [(k) => `Which sea creature ${k}?`, (k) => `कौन सा समुद्री जीव ${k}?`],
    rows: `
      has eight arms and can squirt ink | की आठ भुजाएँ होती हैं और जो स्याही छोड़ सकता है | Octopus | ऑक्टोपस | 1
      is the largest animal on Earth | पृथ्वी का सबसे बड़ा जीव है | Blue whale | ब्लू व्हेल | 1
      builds reefs from the skeletons of tiny animals | नन्हे जीवों के कंकालों से भित्तियाँ बनाता है | Coral | मूँगा (कोरल) | 2
      is a fish whose male carries the eggs | ऐसी मछली है जिसमें नर अंडे सँभालता है | Seahorse | समुद्री घोड़ा (सीहॉर्स) | 3
      has no brain, no bones and a body that is mostly water | जिसका न मस्तिष्क होता है, न हड्डियाँ, और शरीर ज़्यादातर पानी होता है | Jellyfish | जेलीफ़िश | 3
      grows a new arm if it loses one | एक भुजा खोने पर नई उगा लेता है | Starfish | तारामछली | 2
      has a horn-like tusk and is called the unicorn of the sea | का सींग जैसा दाँत होता है और जिसे समुद्र का यूनिकॉर्न कहते हैं | Narwhal | नारव्हेल | 4
      makes pearls inside its shell | अपने खोल के भीतर मोती बनाता है | Oyster | सीप | 2
      is a mammal known for clever tricks and clicking sounds | एक स्तनधारी है जो अपनी चतुराई और क्लिक जैसी आवाज़ों के लिए जाना जाता है | Dolphin | डॉल्फ़िन | 1
      is the largest sea turtle | सबसे बड़ा समुद्री कछुआ है | Leatherback turtle | लेदरबैक कछुआ | 4
      `,
  }));
  T.push(table({
    template: 'nat-plant-part', subject: 'nature', topic: 'plants', source: 'NCERT Science, Class 6, chapter 7 (Getting to Know Plants)', factKey: 'eaten-part',
    q: [(k) => `Which part of the plant do we eat in ${k}?`, (k) => `${k} में हम पौधे का कौन सा भाग खाते हैं?`],
    rev: { template: 'nat-plant-part-of', topic: 'animals', q: [(v) => `Of which of these do we eat the ${v.toLowerCase()}?`, (v) => `इनमें से किसका ${v} हम खाते हैं?`] },
    rows: `
      a carrot | गाजर | Root | जड़ | 2 | 2
      spinach | पालक | Leaf | पत्ती | 1 | 1
      a cauliflower | फूलगोभी | Flower | फूल | 3 | 3
      ginger | अदरक | Stem | तना | 4 | 4
      peas | मटर | Seed | बीज | 2 | 2
      sugarcane | गन्ना | Stem | तना | 3 | -
      a radish | मूली | Root | जड़ | 2 | -
      cabbage | पत्तागोभी | Leaf | पत्ती | 2 | -
      a potato | आलू | Stem | तना | 4 | -
      a mango | आम | Fruit | फल | 1 | 1
      rice | चावल | Seed | बीज | 2 | -
      broccoli | ब्रोकली | Flower | फूल | 3 | -
      `,
  }));
  T.push(table({
    template: 'nat-plant-fact', subject: 'nature', topic: 'plants', source: `${BRIT}; NCERT Science, Classes 6–7`, factKey: 'plant-fact',
    q: [(k) => `Which plant ${k}?`, (k) => `कौन सा पौधा ${k}?`],
    rows: `
      is India's national tree | भारत का राष्ट्रीय वृक्ष है | Banyan | बरगद | 3
      gives us the drug quinine against malaria | हमें मलेरिया की दवा कुनैन देता है | Cinchona | सिनकोना | 4
      is the source of chocolate | चॉकलेट का स्रोत है | Cacao | कोको | 2
      gives us sugar | से हमें चीनी मिलती है | Sugarcane | गन्ना | 1
      is the tallest grass, used for building and furniture | सबसे ऊँची घास है, जिससे घर और फ़र्नीचर बनते हैं | Bamboo | बाँस | 2
      catches and digests insects in a jug-shaped leaf | सुराही जैसी पत्ती में कीड़े पकड़कर पचाता है | Pitcher plant | घटपर्णी (पिचर प्लांट) | 3
      closes its leaves when touched | छूने पर अपनी पत्तियाँ बंद कर लेता है | Touch-me-not (Mimosa) | छुईमुई (लाजवंती) | 2
      gives us linen cloth and linseed oil | से हमें लिनन कपड़ा और अलसी का तेल मिलता है | Flax | अलसी | 4
      stores water in its thick stem and grows in deserts | अपने मोटे तने में पानी जमा करता है और रेगिस्तान में उगता है | Cactus | नागफनी (कैक्टस) | 1
      is the tallest kind of tree | सबसे ऊँचा पेड़ है | Coast redwood | कोस्ट रेडवुड | 4
      is the sacred fig under which the Buddha is said to have meditated | वह पवित्र पीपल है जिसके नीचे बुद्ध के ध्यान करने की कथा है | Peepal | पीपल | 2
      `,
  }));
  T.push(table({
    template: 'nat-bird-country', subject: 'nature', topic: 'birds', source: 'National symbols of each country (government websites); Encyclopaedia Britannica', factKey: 'national-bird',
    q: [(k) => `Which bird is the national bird of ${k}?`, (k) => `${k} का राष्ट्रीय पक्षी कौन सा है?`],
    rows: `
      the United States | संयुक्त राज्य अमेरिका | Bald eagle | गंजा गरुड़ (बाल्ड ईगल) | 2
      New Zealand (the unofficial national symbol) | न्यूज़ीलैंड (अनौपचारिक राष्ट्रीय प्रतीक) | Kiwi | कीवी | 2
      Nepal | नेपाल | Himalayan monal | हिमालयी मोनाल (डाँफे) | 4
      South Africa | दक्षिण अफ़्रीका | Blue crane | नीला सारस (ब्लू क्रेन) | 5
      Mexico | मेक्सिको | Golden eagle | सुनहरा गरुड़ (गोल्डन ईगल) | 4
      Bhutan | भूटान | Raven | काला कौवा (रेवेन) | 4
      Bangladesh | बांग्लादेश | Oriental magpie-robin | दहियर (मैगपाई रॉबिन) | 5
      Uganda | युगांडा | Grey crowned crane | धूसर मुकुटधारी सारस | 5
      Japan | जापान | Green pheasant | हरा तीतर (ग्रीन फ़ेज़ेंट) | 5
      Peru | पेरू | Andean cock-of-the-rock | एंडियन कॉक-ऑफ़-द-रॉक | 5
      `,
  }));
  return T.flat();
}

function sport() {
  const T = [];
  T.push(table({
    template: 'spo-players', subject: 'sport', topic: 'games', source: 'Rules of each sport (ICC, FIFA, FIBA, FIVB, World Kabaddi)', near: 2, factKey: 'players-a-side',
    q: [(k) => `How many players make up a ${k} team in a match, not counting substitutes?`, (k) => `${k} के मैच में एक टीम में कितने खिलाड़ी होते हैं (अतिरिक्त खिलाड़ियों को छोड़कर)?`],
    rows: `
      cricket | क्रिकेट | 11 | 11 | 1
      football | फ़ुटबॉल | 11 | 11 | 1
      basketball | बास्केटबॉल | 5 | 5 | 2
      volleyball | वॉलीबॉल | 6 | 6 | 3
      kabaddi | कबड्डी | 7 | 7 | 3
      kho-kho (those who take the field) | खो-खो (मैदान में उतरने वाले) | 9 | 9 | 4
      rugby union | रग्बी यूनियन | 15 | 15 | 4
      field hockey | फ़ील्ड हॉकी | 11 | 11 | 2
      netball | नेटबॉल | 7 | 7 | 4
      baseball | बेसबॉल | 9 | 9 | 4
      water polo | वॉटर पोलो | 7 | 7 | 5
      polo | पोलो | 4 | 4 | 5
      `,
  }));
  T.push(table({
    template: 'spo-term', subject: 'sport', topic: 'games', source: 'Rules of each sport; Oxford Dictionary of Sports Science and Medicine', factKey: 'term-sport',
    q: [(k) => `In which sport is the word "${k}" used?`, (k) => `"${k}" शब्द किस खेल में इस्तेमाल होता है?`],
    rev: { template: 'spo-term-of', topic: 'olympics', q: [(v) => `Which of these words belongs to ${v.toLowerCase()}?`, (v) => `इनमें से कौन सा शब्द ${v} से जुड़ा है?`] },
    rows: `
      googly | गुगली | Cricket | क्रिकेट | 2 | 2
      checkmate | चेकमेट (शह और मात) | Chess | शतरंज | 1 | 1
      shuttlecock | शटलकॉक | Badminton | बैडमिंटन | 1 | 1
      bogey | बोगी | Golf | गोल्फ़ | 4 | 4
      slam dunk | स्लैम डंक | Basketball | बास्केटबॉल | 3 | 3
      castling | कैसलिंग | Chess | शतरंज | 3 | -
      uppercut | अपरकट | Boxing | मुक्केबाज़ी | 3 | 3
      raid | रेड | Kabaddi | कबड्डी | 3 | 3
      yorker | यॉर्कर | Cricket | क्रिकेट | 3 | -
      hole in one | होल इन वन | Golf | गोल्फ़ | 2 | -
      puck | पक | Ice hockey | आइस हॉकी | 3 | 3
      butterfly stroke | बटरफ़्लाई स्ट्रोक | Swimming | तैराकी | 2 | 2
      maiden over | मेडन ओवर | Cricket | क्रिकेट | 3 | -
      grandmaster | ग्रैंडमास्टर | Chess | शतरंज | 2 | -
      scrum | स्क्रम | Rugby | रग्बी | 4 | 4
      épée | एपे | Fencing | तलवारबाज़ी | 5 | 5
      break point | ब्रेक पॉइंट | Tennis | टेनिस | 4 | -
      clean and jerk | क्लीन एंड जर्क | Weightlifting | भारोत्तोलन | 4 | 4
      `,
  }));
  T.push(table({
    template: 'spo-olympic-city', subject: 'sport', topic: 'olympics', source: 'International Olympic Committee, Olympic Games (olympics.com)', factKey: 'olympic-host',
    q: [(k) => `Which city hosted the ${k} Summer Olympics?`, (k) => `${k} के ग्रीष्मकालीन ओलंपिक किस शहर में हुए?`],
    rows: `
      1896 | 1896 | Athens | एथेंस | 3 | -
      1912 | 1912 | Stockholm | स्टॉकहोम | 5 | 5
      1920 | 1920 | Antwerp | एंटवर्प | 5 | 5
      1928 | 1928 | Amsterdam | एम्स्टर्डम | 5 | 5
      1936 | 1936 | Berlin | बर्लिन | 3 | 4
      1952 | 1952 | Helsinki | हेलसिंकी | 5 | 5
      1956 | 1956 | Melbourne | मेलबर्न | 5 | 5
      1960 | 1960 | Rome | रोम | 4 | 4
      1968 | 1968 | Mexico City | मेक्सिको सिटी | 4 | 4
      1972 | 1972 | Munich | म्यूनिख | 4 | 4
      1976 | 1976 | Montreal | मॉन्ट्रियल | 4 | 4
      1980 | 1980 | Moscow | मॉस्को | 3 | 3
      1988 | 1988 | Seoul | सियोल | 3 | 3
      1992 | 1992 | Barcelona | बार्सिलोना | 3 | 3
      1996 | 1996 | Atlanta | अटलांटा | 3 | 3
      2000 | 2000 | Sydney | सिडनी | 2 | 2
      2008 | 2008 | Beijing | बीजिंग | 1 | 2
      2012 | 2012 | London | लंदन | 2 | -
      2016 | 2016 | Rio de Janeiro | रियो डी जेनेरो | 2 | 2
      2024 | 2024 | Paris | पेरिस | 1 | -
      2032 (planned) | 2032 (तय) | Brisbane | ब्रिस्बेन | 4 | 4
      `,
  }));
  T.push(table({
    template: 'spo-cricket-cup', subject: 'sport', topic: 'cricket', source: 'International Cricket Council, Men\'s Cricket World Cup results', factKey: 'cwc-winner',
    q: [(k) => `Which team won the ${k} men's Cricket World Cup?`, (k) => `${k} का पुरुष क्रिकेट विश्व कप किस टीम ने जीता?`],
    rows: `
      1975 | 1975 | West Indies | वेस्ट इंडीज़ | 4
      1983 | 1983 | India | भारत | 1
      1987 | 1987 | Australia | ऑस्ट्रेलिया | 4
      1992 | 1992 | Pakistan | पाकिस्तान | 3
      1996 | 1996 | Sri Lanka | श्रीलंका | 3
      2011 | 2011 | India | भारत | 1
      2019 | 2019 | England | इंग्लैंड | 3
      2023 | 2023 | Australia | ऑस्ट्रेलिया | 2
      `,
  }));
  T.push(table({
    template: 'spo-cricketer', subject: 'sport', topic: 'cricket', source: 'ESPNcricinfo player profiles; ICC', factKey: 'cricketer-country',
    q: [(k) => `Which country did the cricketer ${k} play for?`, (k) => `क्रिकेटर ${k} किस देश के लिए खेले?`],
    rev: { template: 'spo-cricketer-of', topic: 'players', q: [(v) => `Which of these cricketers played for ${v}?`, (v) => `इनमें से कौन सा क्रिकेटर ${v} के लिए खेला?`] },
    rows: `
      Brian Lara | ब्रायन लारा | West Indies | वेस्ट इंडीज़ | 2 | 2
      Shane Warne | शेन वॉर्न | Australia | ऑस्ट्रेलिया | 2 | 2
      Jacques Kallis | जैक कैलिस | South Africa | दक्षिण अफ़्रीका | 3 | 3
      Muttiah Muralitharan | मुथैया मुरलीधरन | Sri Lanka | श्रीलंका | 2 | 2
      Wasim Akram | वसीम अकरम | Pakistan | पाकिस्तान | 2 | 2
      Kane Williamson | केन विलियमसन | New Zealand | न्यूज़ीलैंड | 3 | 3
      Joe Root | जो रूट | England | इंग्लैंड | 3 | 3
      Shakib Al Hasan | शाकिब अल हसन | Bangladesh | बांग्लादेश | 3 | 3
      Kapil Dev | कपिल देव | India | भारत | 1 | 1
      Rashid Khan | राशिद खान | Afghanistan | अफ़गानिस्तान | 3 | 3
      Viv Richards | विव रिचर्ड्स | West Indies | वेस्ट इंडीज़ | 3 | -
      Kumar Sangakkara | कुमार संगकारा | Sri Lanka | श्रीलंका | 3 | -
      Imran Khan | इमरान खान | Pakistan | पाकिस्तान | 2 | -
      Ricky Ponting | रिकी पोंटिंग | Australia | ऑस्ट्रेलिया | 2 | -
      AB de Villiers | एबी डिविलियर्स | South Africa | दक्षिण अफ़्रीका | 2 | -
      Ben Stokes | बेन स्टोक्स | England | इंग्लैंड | 3 | -
      Andy Flower | एंडी फ़्लावर | Zimbabwe | ज़िम्बाब्वे | 5 | 5
      `,
  }));
  T.push(table({
    template: 'spo-fifa-cup', subject: 'sport', topic: 'football', source: 'FIFA, World Cup archive', factKey: 'fifa-winner',
    q: [(k) => `Which country won the ${k} FIFA World Cup?`, (k) => `${k} का फ़ीफ़ा विश्व कप किस देश ने जीता?`],
    rows: `
      1930 | 1930 | Uruguay | उरुग्वे | 5
      1958 | 1958 | Brazil | ब्राज़ील | 4
      1966 | 1966 | England | इंग्लैंड | 3
      1978 | 1978 | Argentina | अर्जेंटीना | 4
      1982 | 1982 | Italy | इटली | 4
      1986 | 1986 | Argentina | अर्जेंटीना | 3
      1998 | 1998 | France | फ़्रांस | 3
      2002 | 2002 | Brazil | ब्राज़ील | 3
      2006 | 2006 | Italy | इटली | 3
      2010 | 2010 | Spain | स्पेन | 2
      2014 | 2014 | Germany | जर्मनी | 2
      2018 | 2018 | France | फ़्रांस | 2
      2022 | 2022 | Argentina | अर्जेंटीना | 1
      `,
  }));
  T.push(table({
    template: 'spo-footballer', subject: 'sport', topic: 'football', source: 'FIFA and national football association player records', factKey: 'footballer-country',
    q: [(k) => `Which country did the footballer ${k} play for?`, (k) => `फ़ुटबॉलर ${k} किस देश के लिए खेले?`],
    rows: `
      Lionel Messi | लियोनेल मेसी | Argentina | अर्जेंटीना | 1
      Cristiano Ronaldo | क्रिस्टियानो रोनाल्डो | Portugal | पुर्तगाल | 1
      Pelé | पेले | Brazil | ब्राज़ील | 1
      Zinedine Zidane | ज़िनेदिन ज़िदान | France | फ़्रांस | 2
      David Beckham | डेविड बेकहम | England | इंग्लैंड | 2
      Diego Maradona | डिएगो माराडोना | Argentina | अर्जेंटीना | 2
      Johan Cruyff | योहान क्रायफ़ | Netherlands | नीदरलैंड्स | 3
      Franz Beckenbauer | फ़्रांत्स बेकनबावर | West Germany | पश्चिम जर्मनी | 4
      Luka Modrić | लूका मोद्रिच | Croatia | क्रोएशिया | 3
      Mohamed Salah | मोहम्मद सलाह | Egypt | मिस्र | 3
      Erling Haaland | अर्लिंग हालैंड | Norway | नॉर्वे | 3
      Robert Lewandowski | रॉबर्ट लेवांडोव्स्की | Poland | पोलैंड | 3
      Didier Drogba | दिदिए द्रोग्बा | Ivory Coast | आइवरी कोस्ट | 4
      Son Heung-min | सॉन ह्युंग-मिन | South Korea | दक्षिण कोरिया | 3
      Eusébio | यूसेबियो | Portugal | पुर्तगाल | 4
      Kylian Mbappé | किलियन एम्बाप्पे | France | फ़्रांस | 2
      Neymar | नेमार | Brazil | ब्राज़ील | 1
      Andrés Iniesta | आंद्रेस इनिएस्ता | Spain | स्पेन | 3
      `,
  }));
  T.push(table({
    template: 'spo-club', subject: 'sport', topic: 'football', source: 'UEFA and national football league club records', factKey: 'club-country',
    q: [(k) => `In which country is the football club ${k} based?`, (k) => `फ़ुटबॉल क्लब ${k} किस देश का है?`],
    rows: `
      Real Madrid | रियल मैड्रिड | Spain | स्पेन | 1
      FC Barcelona | एफ़सी बार्सिलोना | Spain | स्पेन | 1
      Manchester United | मैनचेस्टर यूनाइटेड | England | इंग्लैंड | 1
      Liverpool | लिवरपूल | England | इंग्लैंड | 2
      Bayern Munich | बायर्न म्यूनिख | Germany | जर्मनी | 2
      Juventus | युवेंटस | Italy | इटली | 2
      AC Milan | एसी मिलान | Italy | इटली | 2
      Paris Saint-Germain | पेरिस सेंट-जर्मेन | France | फ़्रांस | 2
      Ajax | अयाक्स | Netherlands | नीदरलैंड्स | 3
      Benfica | बेनफ़िका | Portugal | पुर्तगाल | 4
      Celtic | सेल्टिक | Scotland | स्कॉटलैंड | 4
      Boca Juniors | बोका जूनियर्स | Argentina | अर्जेंटीना | 4
      Mohun Bagan | मोहन बागान | India | भारत | 2
      Galatasaray | गलातासराय | Turkey | तुर्की | 4
      Borussia Dortmund | बोरुसिया डॉर्टमुंड | Germany | जर्मनी | 3
      `,
  }));
  T.push(table({
    template: 'spo-sport-of', subject: 'sport', topic: 'players', source: 'Olympics.com athlete profiles; governing bodies of each sport', factKey: 'sport-of',
    q: [(k) => `Which sport is ${k} famous for?`, (k) => `${k} किस खेल के लिए प्रसिद्ध हैं?`],
    rev: { template: 'spo-sport-star', topic: 'olympics', q: [(v) => `Which of these sportspeople is famous in ${v.toLowerCase()}?`, (v) => `इनमें से कौन ${v} के लिए प्रसिद्ध है?`] },
    rows: `
      Usain Bolt | उसैन बोल्ट | Sprinting (athletics) | फ़र्राटा दौड़ (एथलेटिक्स) | 1 | 1
      Roger Federer | रॉजर फ़ेडरर | Tennis | टेनिस | 1 | 1
      Michael Phelps | माइकल फ़ेल्प्स | Swimming | तैराकी | 2 | 2
      Magnus Carlsen | मैग्नस कार्लसन | Chess | शतरंज | 2 | 2
      Muhammad Ali | मुहम्मद अली | Boxing | मुक्केबाज़ी | 1 | 1
      Michael Jordan | माइकल जॉर्डन | Basketball | बास्केटबॉल | 2 | 2
      Tiger Woods | टाइगर वुड्स | Golf | गोल्फ़ | 2 | 2
      Simone Biles | सिमोन बाइल्स | Gymnastics | जिम्नास्टिक्स | 3 | 3
      Lewis Hamilton | लुइस हैमिल्टन | Formula One motor racing | फ़ॉर्मूला वन कार रेसिंग | 3 | 3
      Serena Williams | सेरेना विलियम्स | Tennis | टेनिस | 1 | -
      Saina Nehwal | साइना नेहवाल | Badminton | बैडमिंटन | 1 | 1
      Milkha Singh | मिल्खा सिंह | Sprinting (athletics) | फ़र्राटा दौड़ (एथलेटिक्स) | 2 | -
      Pankaj Advani | पंकज आडवाणी | Snooker and billiards | स्नूकर और बिलियर्ड्स | 3 | 3
      Nadia Comăneci | नादिया कोमानेची | Gymnastics | जिम्नास्टिक्स | 4 | -
      Sergey Bubka | सर्गेई बुबका | Pole vault (athletics) | पोल वॉल्ट (एथलेटिक्स) | 4 | 4
      Bajrang Punia | बजरंग पूनिया | Wrestling | कुश्ती | 3 | 3
      Karnam Malleswari | कर्णम मल्लेश्वरी | Weightlifting | भारोत्तोलन | 3 | 3
      `,
  }));
  T.push(table({
    template: 'spo-cricket-term', subject: 'sport', topic: 'cricket', source: 'Marylebone Cricket Club, The Laws of Cricket', factKey: 'cricket-term',
    q: [(k) => `In cricket, what is ${k}?`, (k) => `क्रिकेट में ${k} क्या होता है?`],
    rows: `
      a "duck" | "डक" | A batter out for no runs | बिना रन बनाए बल्लेबाज़ का आउट होना | 2
      a "century" | "शतक" | 100 runs by one batter in an innings | एक पारी में एक बल्लेबाज़ के 100 रन | 1
      a "maiden over" | "मेडन ओवर" | An over in which no runs are scored | ऐसा ओवर जिसमें कोई रन न बने | 2
      a "hat-trick" | "हैट्रिक" | Three wickets in three balls by one bowler | एक गेंदबाज़ द्वारा लगातार तीन गेंदों पर तीन विकेट | 2
      a "no-ball" | "नो-बॉल" | An illegal delivery that gives the batting side a run | अवैध गेंद जिससे बल्लेबाज़ी टीम को एक रन मिलता है | 3
      a "boundary four" | "चौका" | A shot that reaches the boundary after touching the ground | ज़मीन छूकर सीमा रेखा तक पहुँचा शॉट | 1
      a "six" | "छक्का" | A shot that clears the boundary without touching the ground | बिना ज़मीन छुए सीमा रेखा पार करने वाला शॉट | 1
      a "googly" | "गुगली" | A leg-spinner's ball that turns the other way | लेग स्पिनर की वह गेंद जो उल्टी दिशा में घूमती है | 4
      a "golden duck" | "गोल्डन डक" | A batter out first ball without scoring | पहली ही गेंद पर बिना रन बनाए आउट होना | 3
      a "run-out" | "रन आउट" | A batter out short of the crease while running | रन लेते समय क्रीज़ तक न पहुँच पाने पर आउट होना | 2
      `,
  }));
  T.push(table({
    template: 'spo-origin', subject: 'sport', topic: 'games', source: `${BRIT} (entry for each sport)`, factKey: 'sport-origin',
    q: [(k) => `${k} began in which country?`, (k) => `${k} की शुरुआत किस देश में हुई?`],
    rows: `
      Kabaddi | कबड्डी | India | भारत | 1
      Kho-kho | खो-खो | India | भारत | 2
      Judo | जूडो | Japan | जापान | 2
      Taekwondo | ताइक्वांडो | South Korea | दक्षिण कोरिया | 3
      Cricket | क्रिकेट | England | इंग्लैंड | 2
      Basketball | बास्केटबॉल | United States | संयुक्त राज्य अमेरिका | 3
      Volleyball | वॉलीबॉल | United States | संयुक्त राज्य अमेरिका | 4
      Rugby | रग्बी | England | इंग्लैंड | 3
      Golf (in its modern form) | गोल्फ़ (अपने आधुनिक रूप में) | Scotland | स्कॉटलैंड | 3
      Sumo wrestling | सूमो कुश्ती | Japan | जापान | 2
      Hurling | हर्लिंग | Ireland | आयरलैंड | 5
      Ice hockey (in its modern form) | आइस हॉकी (अपने आधुनिक रूप में) | Canada | कनाडा | 3
      Baseball | बेसबॉल | United States | संयुक्त राज्य अमेरिका | 3
      Snooker | स्नूकर | India | भारत | 5
      Chess (as chaturanga) | शतरंज (चतुरंग के रूप में) | India | भारत | 3
      `,
  }));
  T.push(table({
    template: 'spo-nickname', subject: 'sport', topic: 'players', source: 'ESPNcricinfo; Olympics.com; Encyclopaedia Britannica', factKey: 'nickname',
    q: [(k) => `Which sportsperson is known as "${k}"?`, (k) => `किस खिलाड़ी को "${k}" कहा जाता है?`],
    rows: `
      The Flying Sikh | फ़्लाइंग सिख | Milkha Singh | मिल्खा सिंह | 2
      The Master Blaster | मास्टर ब्लास्टर | Sachin Tendulkar | सचिन तेंदुलकर | 1
      The Wall | द वॉल | Rahul Dravid | राहुल द्रविड़ | 2
      Captain Cool | कैप्टन कूल | M. S. Dhoni | महेंद्र सिंह धोनी | 1
      The Greatest | द ग्रेटेस्ट | Muhammad Ali | मुहम्मद अली | 3
      The Payyoli Express | पय्योली एक्सप्रेस | P. T. Usha | पी. टी. उषा | 3
      The King of Clay | किंग ऑफ़ क्ले | Rafael Nadal | राफ़ेल नडाल | 3
      The Black Pearl | ब्लैक पर्ल | Pelé | पेले | 4
      The Haryana Hurricane | हरियाणा हरिकेन | Kapil Dev | कपिल देव | 3
      The Rawalpindi Express | रावलपिंडी एक्सप्रेस | Shoaib Akhtar | शोएब अख़्तर | 3
      The Little Master | लिटिल मास्टर | Sunil Gavaskar | सुनील गावस्कर | 3
      The Wizard of hockey | हॉकी का जादूगर | Dhyan Chand | ध्यानचंद | 2
      The Prince of Kolkata | प्रिंस ऑफ़ कोलकाता | Sourav Ganguly | सौरव गांगुली | 3
      Hitman | हिटमैन | Rohit Sharma | रोहित शर्मा | 2
      `,
  }));
  return T.flat();
}

function arts() {
  const T = [];
  T.push(table({
    template: 'art-family', subject: 'arts', topic: 'instruments', source: 'Sangeet Natak Akademi; Grove Dictionary of Musical Instruments', factKey: 'instrument-family',
    q: [(k) => `What kind of instrument is the ${k}?`, (k) => `${k} किस प्रकार का वाद्य यंत्र है?`],
    rev: { template: 'art-family-of', topic: 'music', q: [(v) => `Which of these is a ${v.toLowerCase()}?`, (v) => `इनमें से कौन सा ${v} है?`] },
    rows: `
      sitar | सितार | String instrument | तार वाद्य | 1 | 1
      veena | वीणा | String instrument | तार वाद्य | 2 | -
      sarod | सरोद | String instrument | तार वाद्य | 3 | -
      violin | वायलिन | String instrument | तार वाद्य | 1 | -
      tabla | तबला | Percussion instrument | ताल वाद्य | 1 | 1
      mridangam | मृदंगम | Percussion instrument | ताल वाद्य | 2 | -
      dhol | ढोल | Percussion instrument | ताल वाद्य | 1 | -
      ghatam | घटम | Percussion instrument | ताल वाद्य | 4 | 4
      flute | बाँसुरी | Wind instrument | सुषिर (फूँक) वाद्य | 1 | 1
      shehnai | शहनाई | Wind instrument | सुषिर (फूँक) वाद्य | 2 | 2
      trumpet | ट्रम्पेट | Wind instrument | सुषिर (फूँक) वाद्य | 2 | -
      nadaswaram | नादस्वरम | Wind instrument | सुषिर (फूँक) वाद्य | 4 | 4
      harmonium | हारमोनियम | Keyboard instrument | कुंजी-पटल (की-बोर्ड) वाद्य | 3 | 3
      piano | पियानो | Keyboard instrument | कुंजी-पटल (की-बोर्ड) वाद्य | 2 | 2
      pipe organ | पाइप ऑर्गन | Keyboard instrument | कुंजी-पटल (की-बोर्ड) वाद्य | 3 | -
      sarangi | सारंगी | String instrument | तार वाद्य | 3 | 3
      `,
  }));
  T.push(table({
    template: 'art-maestro', subject: 'arts', topic: 'instruments', source: 'Sangeet Natak Akademi awards; Encyclopaedia Britannica', factKey: 'maestro-instrument',
    q: [(k) => `Which instrument is ${k} known for playing?`, (k) => `${k} कौन सा वाद्य बजाने के लिए जाने जाते हैं?`],
    rev: { template: 'art-maestro-of', topic: 'music', q: [(v) => `Which of these musicians is a master of the ${v.toLowerCase()}?`, (v) => `इनमें से कौन ${v} के उस्ताद हैं?`] },
    rows: `
      Ravi Shankar | रवि शंकर | Sitar | सितार | 1 | 1
      Zakir Hussain | ज़ाकिर हुसैन | Tabla | तबला | 1 | 1
      Bismillah Khan | बिस्मिल्लाह खान | Shehnai | शहनाई | 1 | 1
      Hariprasad Chaurasia | हरिप्रसाद चौरसिया | Flute (bansuri) | बाँसुरी | 2 | 2
      Shivkumar Sharma | शिवकुमार शर्मा | Santoor | संतूर | 2 | 2
      Amjad Ali Khan | अमजद अली खान | Sarod | सरोद | 2 | 2
      L. Subramaniam | एल. सुब्रमण्यम | Violin | वायलिन | 3 | 3
      U. Srinivas | यू. श्रीनिवास | Mandolin | मैंडोलिन | 4 | 4
      Sultan Khan | सुल्तान खान | Sarangi | सारंगी | 4 | 4
      Vilayat Khan | विलायत खान | Sitar | सितार | 3 | -
      Alla Rakha | अल्ला रक्खा | Tabla | तबला | 3 | -
      Asad Ali Khan | असद अली खान | Rudra veena | रुद्र वीणा | 5 | 5
      `,
  }));
  T.push(table({
    template: 'art-painting', subject: 'arts', topic: 'painting', source: `${BRIT} (entry for each artist)`, factKey: 'painter',
    q: [(k) => `Who painted "${k}"?`, (k) => `चित्र "${k}" किसने बनाया?`],
    rows: `
      Mona Lisa | मोना लिसा | Leonardo da Vinci | लियोनार्दो दा विंची | 1 | 1
      The Starry Night | द स्टारी नाइट | Vincent van Gogh | विंसेंट वैन गॉग | 2 | 2
      Guernica | गेर्निका | Pablo Picasso | पाब्लो पिकासो | 3 | 3
      The Scream | द स्क्रीम | Edvard Munch | एडवर्ड मुंक | 3 | 3
      The Persistence of Memory | द पर्सिस्टेंस ऑफ़ मेमोरी | Salvador Dalí | साल्वाडोर डाली | 3 | 3
      The Birth of Venus | द बर्थ ऑफ़ वीनस | Sandro Botticelli | सांद्रो बोतिचेली | 4 | 4
      Girl with a Pearl Earring | गर्ल विद ए पर्ल ईयररिंग | Johannes Vermeer | योहानेस वर्मीर | 4 | 4
      The Night Watch | द नाइट वॉच | Rembrandt | रेम्ब्रांट | 4 | 4
      Water Lilies | वॉटर लिलीज़ | Claude Monet | क्लोद मोने | 3 | 3
      The Creation of Adam (Sistine Chapel ceiling) | द क्रिएशन ऑफ़ एडम (सिस्टीन चैपल की छत) | Michelangelo | माइकलएंजेलो | 2 | 2
      The Kiss | द किस | Gustav Klimt | गुस्ताव क्लिम्ट | 4 | 4
      The Last Supper | द लास्ट सपर | Leonardo da Vinci | लियोनार्दो दा विंची | 2 | -
      Sunflowers | सनफ़्लावर्स | Vincent van Gogh | विंसेंट वैन गॉग | 3 | -
      Bharat Mata | भारत माता | Abanindranath Tagore | अवनींद्रनाथ टैगोर | 4 | 4
      Three Girls | थ्री गर्ल्स | Amrita Sher-Gil | अमृता शेरगिल | 4 | 4
      Shakuntala | शकुंतला | Raja Ravi Varma | राजा रवि वर्मा | 3 | 3
      `,
  }));
  T.push(table({
    template: 'art-sculpture', subject: 'arts', topic: 'painting', source: BRIT, factKey: 'sculptor',
    q: [(k) => `Which sculptor made ${k}?`, (k) => `${k} किस मूर्तिकार की कृति है?`],
    rows: `
      the marble statue of David in Florence | फ़्लोरेंस की संगमरमर की मूर्ति डेविड | Michelangelo | माइकलएंजेलो | 2
      The Thinker | द थिंकर | Auguste Rodin | ऑगस्ट रोदां | 3
      the design of the Statue of Liberty | स्टैच्यू ऑफ़ लिबर्टी का डिज़ाइन | Frédéric Auguste Bartholdi | फ़्रेडेरिक ऑगस्त बार्थोल्दी | 5
      the design of the Statue of Unity | स्टैच्यू ऑफ़ यूनिटी का डिज़ाइन | Ram V. Sutar | राम वी. सुतार | 4
      the bronze statue of Gandhi leading the Dandi March in Delhi ("Gyarah Murti") | दिल्ली में दांडी यात्रा की अगुवाई करते गांधी की काँसे की मूर्ति ("ग्यारह मूर्ति") | Devi Prasad Roy Chowdhury | देवीप्रसाद रायचौधुरी | 5
      Bird in Space | बर्ड इन स्पेस | Constantin Brâncuși | कॉन्स्टेंटिन ब्रांकुशी | 5
      `,
  }));
  T.push(table({
    template: 'art-film', subject: 'arts', topic: 'film', source: 'National Film Archive of India; Academy of Motion Picture Arts and Sciences; British Film Institute', factKey: 'director',
    q: [(k) => `Who directed the film "${k}"?`, (k) => `फ़िल्म "${k}" का निर्देशन किसने किया?`],
    rows: `
      Raja Harishchandra (1913) | राजा हरिश्चंद्र (1913) | Dadasaheb Phalke | दादासाहेब फाल्के | 3 | 3
      Pather Panchali | पथेर पांचाली | Satyajit Ray | सत्यजित राय | 2 | 2
      Mother India | मदर इंडिया | Mehboob Khan | महबूब खान | 4 | 4
      Sholay | शोले | Ramesh Sippy | रमेश सिप्पी | 3 | 3
      Lagaan | लगान | Ashutosh Gowariker | आशुतोष गोवारिकर | 3 | 3
      Mughal-e-Azam | मुगल-ए-आज़म | K. Asif | के. आसिफ़ | 4 | 4
      Dilwale Dulhania Le Jayenge | दिलवाले दुल्हनिया ले जाएँगे | Aditya Chopra | आदित्य चोपड़ा | 3 | 3
      3 Idiots | 3 इडियट्स | Rajkumar Hirani | राजकुमार हिरानी | 2 | 2
      Baahubali: The Beginning | बाहुबली: द बिगिनिंग | S. S. Rajamouli | एस. एस. राजामौली | 2 | 2
      Pyaasa | प्यासा | Guru Dutt | गुरु दत्त | 4 | 4
      Do Bigha Zamin | दो बीघा ज़मीन | Bimal Roy | बिमल रॉय | 4 | 4
      Titanic (1997) | टाइटैनिक (1997) | James Cameron | जेम्स कैमरून | 2 | 2
      Jurassic Park | जुरासिक पार्क | Steven Spielberg | स्टीवन स्पीलबर्ग | 2 | 2
      Star Wars (1977) | स्टार वॉर्स (1977) | George Lucas | जॉर्ज लुकास | 2 | 2
      The Godfather | द गॉडफ़ादर | Francis Ford Coppola | फ़्रांसिस फ़ोर्ड कोपोला | 3 | 3
      Psycho (1960) | साइको (1960) | Alfred Hitchcock | अल्फ़्रेड हिचकॉक | 3 | 3
      Inception | इंसेप्शन | Christopher Nolan | क्रिस्टोफ़र नोलन | 2 | 2
      Gandhi (1982) | गांधी (1982) | Richard Attenborough | रिचर्ड एटनबरो | 4 | 4
      Parasite (2019) | पैरासाइट (2019) | Bong Joon-ho | बोंग जून-हो | 4 | 4
      Slumdog Millionaire | स्लमडॉग मिलियनेयर | Danny Boyle | डैनी बॉयल | 4 | 4
      RRR | आरआरआर | S. S. Rajamouli | एस. एस. राजामौली | 2 | -
      Avatar (2009) | अवतार (2009) | James Cameron | जेम्स कैमरून | 2 | -
      `,
  }));
  T.push(table({
    template: 'art-composer', subject: 'arts', topic: 'music', source: 'Grove Dictionary of Music and Musicians; Academy Awards database', factKey: 'composer',
    q: [(k) => `Who composed ${k}?`, (k) => `${k} की संगीत रचना किसने की?`],
    rows: `
      the "Moonlight" Sonata | "मूनलाइट" सोनाटा | Ludwig van Beethoven | लुडविग वान बीथोवन | 3
      the opera The Magic Flute | ओपेरा द मैजिक फ़्लूट | Wolfgang Amadeus Mozart | वोल्फ़गैंग अमादेउस मोत्सार्ट | 4
      the ballet Swan Lake | बैले स्वान लेक | Pyotr Ilyich Tchaikovsky | प्योत्र इलिच चाइकोव्स्की | 3
      The Four Seasons | द फ़ोर सीज़न्स | Antonio Vivaldi | अंतोनियो विवाल्दी | 3
      the Oscar-winning song "Jai Ho" | ऑस्कर जीतने वाला गीत "जय हो" | A. R. Rahman | ए. आर. रहमान | 1
      the Oscar-winning song "Naatu Naatu" | ऑस्कर जीतने वाला गीत "नाटू नाटू" | M. M. Keeravani | एम. एम. कीरवाणी | 3
      the Brandenburg Concertos | ब्रैंडनबर्ग कॉन्चर्टो | Johann Sebastian Bach | योहान सेबास्टियन बाख | 4
      the music of the film Sholay | फ़िल्म शोले का संगीत | R. D. Burman | आर. डी. बर्मन | 3
      "Für Elise" | "फ़्यूर एलीज़" | Ludwig van Beethoven | लुडविग वान बीथोवन | 4
      `,
  }));
  T.push(table({
    template: 'art-singer', subject: 'arts', topic: 'music', source: 'Sangeet Natak Akademi; Government of India, Bharat Ratna awardees', factKey: 'singer-known',
    q: [(k) => `Which singer ${k}?`, (k) => `किस गायक या गायिका ने ${k}?`],
    rows: `
      sang "Ae Mere Watan Ke Logon" in 1963 | 1963 में "ऐ मेरे वतन के लोगों" गाया | Lata Mangeshkar | लता मंगेशकर | 1
      was a Carnatic singer and the first musician given the Bharat Ratna (1998) | कर्नाटक संगीत की गायिका थीं और भारत रत्न पाने वाली पहली संगीतकार (1998) | M. S. Subbulakshmi | एम. एस. सुब्बुलक्ष्मी | 3
      sang "Mere Sapno Ki Rani" in the film Aradhana | फ़िल्म आराधना में "मेरे सपनों की रानी" गाया | Kishore Kumar | किशोर कुमार | 2
      was a Hindustani vocalist of the Kirana gharana given the Bharat Ratna in 2009 | किराना घराने के हिंदुस्तानी गायक थे जिन्हें 2009 में भारत रत्न मिला | Bhimsen Joshi | भीमसेन जोशी | 4
      was known as the Queen of Ghazal, Begum | "मल्लिका-ए-ग़ज़ल" कहलाती थीं | Begum Akhtar | बेगम अख़्तर | 4
      sang "Kya Hua Tera Wada" and "Chaudhvin Ka Chand" | ने "क्या हुआ तेरा वादा" और "चौदहवीं का चाँद" गाए | Mohammed Rafi | मोहम्मद रफ़ी | 2
      `,
  }));
  T.push(table({
    template: 'art-dance-state', subject: 'arts', topic: 'dance', source: 'Sangeet Natak Akademi, classical dance forms', factKey: 'classical-dance-state',
    q: [(k) => `${k} is a classical dance from which state?`, (k) => `${k} किस राज्य का शास्त्रीय नृत्य है?`],
    rows: `
      Bharatanatyam | भरतनाट्यम | Tamil Nadu | तमिलनाडु | 1 | 1
      Kathakali | कथकली | Kerala | केरल | 2 | 2
      Kuchipudi | कुचिपुड़ी | Andhra Pradesh | आंध्र प्रदेश | 3 | 3
      Sattriya | सत्रीया | Assam | असम | 4 | 4
      Mohiniyattam | मोहिनीअट्टम | Kerala | केरल | 3 | -
      Kathak | कथक | Uttar Pradesh | उत्तर प्रदेश | 3 | 3
      `,
  }));
  T.push(table({
    template: 'art-dance-country', subject: 'arts', topic: 'dance', source: `${BRIT} (entry for each dance or theatre form)`, factKey: 'dance-country',
    q: [(k) => `${k} comes from which country?`, (k) => `${k} किस देश से आया है?`],
    rows: `
      Flamenco | फ़्लैमेंको | Spain | स्पेन | 2 | 2
      Tango | टैंगो | Argentina | अर्जेंटीना | 2 | 2
      Samba | सांबा | Brazil | ब्राज़ील | 2 | 2
      The haka | हाका | New Zealand | न्यूज़ीलैंड | 3 | 3
      Kabuki theatre | काबुकी रंगमंच | Japan | जापान | 3 | 3
      The Viennese waltz | वियनीज़ वाल्ट्ज़ | Austria | ऑस्ट्रिया | 4 | 4
      Capoeira | कापोइरा | Brazil | ब्राज़ील | 4 | -
      Noh theatre | नोह रंगमंच | Japan | जापान | 4 | -
      Irish step dance | आयरिश स्टेप डांस | Ireland | आयरलैंड | 3 | 3
      `,
  }));
  T.push(table({
    template: 'art-instrument-country', subject: 'arts', topic: 'instruments', source: 'Grove Dictionary of Musical Instruments', factKey: 'instrument-country',
    q: [(k) => `The ${k} is a traditional instrument of which country?`, (k) => `${k} किस देश का पारंपरिक वाद्य है?`],
    rows: `
      bagpipes | बैगपाइप | Scotland | स्कॉटलैंड | 2
      didgeridoo | डिजरीडू | Australia | ऑस्ट्रेलिया | 3
      balalaika | बालालाइका | Russia | रूस | 4
      koto | कोटो | Japan | जापान | 4
      erhu | अर्हू | China | चीन | 4
      castanets | कैस्टनेट्स | Spain | स्पेन | 3
      alphorn | आल्पहॉर्न | Switzerland | स्विट्ज़रलैंड | 4
      bouzouki | बुज़ूकी | Greece | यूनान | 4
      steelpan | स्टीलपैन | Trinidad and Tobago | त्रिनिदाद और टोबैगो | 5
      mbira | म्बिरा | Zimbabwe | ज़िम्बाब्वे | 5
      shamisen | शामिसेन | Japan | जापान | 5
      ukulele | यूकुलेले | United States (Hawaii) | संयुक्त राज्य अमेरिका (हवाई) | 4
      `,
  }));
  T.push(table({
    template: 'art-character', subject: 'arts', topic: 'film', source: 'National Film Archive of India; British Film Institute database', factKey: 'character-film',
    q: [(k) => `In which film is ${k} a character?`, (k) => `${k} किस फ़िल्म का पात्र है?`],
    rows: `
      Gabbar Singh | गब्बर सिंह | Sholay | शोले | 1
      Mogambo | मोगैंबो | Mr. India | मिस्टर इंडिया | 2
      Bhuvan | भुवन | Lagaan | लगान | 2
      Rancho | रैंचो | 3 Idiots | 3 इडियट्स | 2
      Kattappa | कटप्पा | Baahubali: The Beginning | बाहुबली: द बिगिनिंग | 2
      Raj Malhotra and Simran | राज मल्होत्रा और सिमरन | Dilwale Dulhania Le Jayenge | दिलवाले दुल्हनिया ले जाएँगे | 2
      Anarkali | अनारकली | Mughal-e-Azam | मुगल-ए-आज़म | 3
      Jack Sparrow | जैक स्पैरो | Pirates of the Caribbean: The Curse of the Black Pearl | पाइरेट्स ऑफ़ द कैरेबियन: द कर्स ऑफ़ द ब्लैक पर्ल | 2
      Darth Vader | डार्थ वेडर | Star Wars (1977) | स्टार वॉर्स (1977) | 1
      Hannibal Lecter | हैनिबल लेक्टर | The Silence of the Lambs | द साइलेंस ऑफ़ द लैम्ब्स | 4
      Simba | सिम्बा | The Lion King | द लायन किंग | 1
      Woody and Buzz Lightyear | वुडी और बज़ लाइटईयर | Toy Story | टॉय स्टोरी | 2
      Vito Corleone | वीटो कॉर्लियोनी | The Godfather | द गॉडफ़ादर | 3
      `,
  }));
  T.push(table({
    template: 'art-song', subject: 'arts', topic: 'film', source: 'National Film Archive of India; Academy Awards database', factKey: 'song-film',
    q: [(k) => `The song "${k}" is from which film?`, (k) => `गीत "${k}" किस फ़िल्म का है?`],
    rows: `
      Chaiyya Chaiyya | छैयाँ छैयाँ | Dil Se.. | दिल से.. | 3
      Jai Ho | जय हो | Slumdog Millionaire | स्लमडॉग मिलियनेयर | 2
      Naatu Naatu | नाटू नाटू | RRR | आरआरआर | 1
      Mere Sapno Ki Rani | मेरे सपनों की रानी | Aradhana | आराधना | 3
      Pyar Hua Iqrar Hua | प्यार हुआ इकरार हुआ | Shree 420 | श्री 420 | 4
      Tujhe Dekha To | तुझे देखा तो | Dilwale Dulhania Le Jayenge | दिलवाले दुल्हनिया ले जाएँगे | 2
      Ek Do Teen | एक दो तीन | Tezaab | तेज़ाब | 4
      Mehbooba Mehbooba | महबूबा महबूबा | Sholay | शोले | 2
      Tum Hi Ho | तुम ही हो | Aashiqui 2 | आशिकी 2 | 3
      My Heart Will Go On | माई हार्ट विल गो ऑन | Titanic (1997) | टाइटैनिक (1997) | 1
      Let It Go | लेट इट गो | Frozen | फ़्रोज़न | 1
      Circle of Life | सर्कल ऑफ़ लाइफ़ | The Lion King | द लायन किंग | 2
      Over the Rainbow | ओवर द रेनबो | The Wizard of Oz | द विज़र्ड ऑफ़ ऑज़ | 3
      Kajra Re | कजरा रे | Bunty Aur Babli | बंटी और बबली | 3
      `,
  }));
  T.push(table({
    template: 'art-style', subject: 'arts', topic: 'painting', source: `${BRIT} (entry for each artist)`, factKey: 'art-movement',
    q: [(k) => `With which style or movement of art is ${k} most linked?`, (k) => `${k} का नाम कला की किस शैली या आंदोलन से सबसे अधिक जुड़ा है?`],
    rows: `
      Claude Monet | क्लोद मोने | Impressionism | प्रभाववाद (इंप्रेशनिज़्म) | 3
      Pablo Picasso | पाब्लो पिकासो | Cubism | घनवाद (क्यूबिज़्म) | 3
      Salvador Dalí | साल्वाडोर डाली | Surrealism | अतियथार्थवाद (सर्रियलिज़्म) | 3
      Andy Warhol | एंडी वारहोल | Pop art | पॉप आर्ट | 3
      Jackson Pollock | जैक्सन पोलक | Abstract Expressionism | अमूर्त अभिव्यंजनावाद | 4
      Michelangelo | माइकलएंजेलो | The Renaissance | पुनर्जागरण (रेनेसां) | 2
      Caravaggio | कारावाजो | Baroque | बारोक | 4
      M. F. Husain | एम. एफ़. हुसैन | Progressive Artists' Group of Bombay | बॉम्बे प्रोग्रेसिव आर्टिस्ट्स ग्रुप | 5
      Abanindranath Tagore | अवनींद्रनाथ टैगोर | Bengal School of Art | बंगाल स्कूल ऑफ़ आर्ट | 4
      Leonardo da Vinci | लियोनार्दो दा विंची | The Renaissance | पुनर्जागरण (रेनेसां) | 2
      Edgar Degas | एडगर डेगा | Impressionism | प्रभाववाद (इंप्रेशनिज़्म) | 4
      `,
  }));
  T.push(table({
    template: 'art-dancer', subject: 'arts', topic: 'dance', source: 'Sangeet Natak Akademi awards; Encyclopaedia Britannica', factKey: 'dancer-form',
    q: [(k) => `${k} is famous for which dance form?`, (k) => `${k} किस नृत्य शैली के लिए प्रसिद्ध हैं?`],
    rows: `
      Birju Maharaj | बिरजू महाराज | Kathak | कथक | 2
      Kelucharan Mohapatra | केलुचरण महापात्र | Odissi | ओडिसी | 3
      Rukmini Devi Arundale | रुक्मिणी देवी अरुंडेल | Bharatanatyam | भरतनाट्यम | 3
      Sonal Mansingh | सोनल मानसिंह | Odissi | ओडिसी | 4
      Sitara Devi | सितारा देवी | Kathak | कथक | 3
      Mrinalini Sarabhai | मृणालिनी साराभाई | Bharatanatyam | भरतनाट्यम | 4
      Anna Pavlova | अन्ना पावलोवा | Ballet | बैले | 3
      Rudolf Nureyev | रुडोल्फ़ नुरेयेव | Ballet | बैले | 4
      Guru Bipin Singh | गुरु बिपिन सिंह | Manipuri | मणिपुरी | 5
      Kalamandalam Kalyanikutty Amma | कलामंडलम कल्याणीकुट्टी अम्मा | Mohiniyattam | मोहिनीअट्टम | 5
      Guru Gopinath | गुरु गोपीनाथ | Kathakali | कथकली | 4
      `,
  }));
  return T.flat();
}

function physical() {
  const T = [];
  T.push(table({
    template: 'geo-feature-country', subject: 'geography', topic: 'physical', source: `${BRIT} (entry for each place)`, factKey: 'feature-country',
    q: [(k) => `In which country is ${k}?`, (k) => `${k} किस देश में है?`],
    rows: `
      Mount Kilimanjaro | किलिमंजारो पर्वत | Tanzania | तंज़ानिया | 3
      Mount Fuji | फ़ूजी पर्वत | Japan | जापान | 1
      the Grand Canyon | ग्रैंड कैन्यन | United States | संयुक्त राज्य अमेरिका | 2
      Uluru (Ayers Rock) | उलुरु (एयर्स रॉक) | Australia | ऑस्ट्रेलिया | 3
      Angel Falls, the highest waterfall | एंजेल जलप्रपात, सबसे ऊँचा झरना | Venezuela | वेनेज़ुएला | 4
      Lake Baikal, the deepest lake | बैकाल झील, सबसे गहरी झील | Russia | रूस | 4
      the Matterhorn | मैटरहॉर्न | Switzerland | स्विट्ज़रलैंड | 4
      Table Mountain | टेबल माउंटेन | South Africa | दक्षिण अफ़्रीका | 4
      Mount Etna | एटना पर्वत | Italy | इटली | 4
      the Dead Sea (shared with Israel and Palestine) | मृत सागर (इज़राइल और फ़िलिस्तीन के साथ साझा) | Jordan | जॉर्डन | 4
      Ha Long Bay | हा लॉन्ग खाड़ी | Vietnam | वियतनाम | 4
      Mount Olympus | ओलंपस पर्वत | Greece | यूनान | 3
      `,
  }));
  T.push(table({
    template: 'geo-superlative', subject: 'geography', topic: 'physical', source: `${BRIT}; National Geographic Atlas of the World`, factKey: 'world-record-place',
    q: [(k) => `What is ${k}?`, (k) => `${k} कौन सा है?`],
    rows: `
      the highest mountain on Earth | पृथ्वी का सबसे ऊँचा पर्वत | Mount Everest | माउंट एवरेस्ट | 1 | 1
      the largest ocean | सबसे बड़ा महासागर | Pacific Ocean | प्रशांत महासागर | 1 | 1
      the largest hot desert | सबसे बड़ा गर्म रेगिस्तान | Sahara | सहारा | 2 | 2
      the longest mountain range on land | ज़मीन पर सबसे लंबी पर्वतमाला | Andes | एंडीज़ | 4 | 4
      the largest island (not a continent) | सबसे बड़ा द्वीप (महाद्वीप को छोड़कर) | Greenland | ग्रीनलैंड | 3 | 3
      the largest lake by area | क्षेत्रफल में सबसे बड़ी झील | Caspian Sea | कैस्पियन सागर | 4 | 4
      the deepest point of the oceans | महासागरों का सबसे गहरा स्थान | Mariana Trench | मारियाना गर्त | 3 | 3
      the river that carries the most water | सबसे अधिक पानी बहाने वाली नदी | Amazon | अमेज़न | 3 | 3
      the largest coral reef system | सबसे बड़ी प्रवाल भित्ति प्रणाली | Great Barrier Reef | ग्रेट बैरियर रीफ़ | 3 | 3
      the second-highest mountain on Earth | पृथ्वी का दूसरा सबसे ऊँचा पर्वत | K2 | के2 | 3 | 3
      the largest rainforest | सबसे बड़ा वर्षावन | Amazon rainforest | अमेज़न वर्षावन | 2 | -
      the smallest ocean | सबसे छोटा महासागर | Arctic Ocean | आर्कटिक महासागर | 3 | 3
      `,
  }));
  T.push(table({
    template: 'geo-river-continent', subject: 'geography', topic: 'physical', source: `${BRIT} (entry for each river)`, factKey: 'river-continent',
    q: [(k) => `On which continent does the ${k} flow?`, (k) => `${k} नदी किस महाद्वीप में बहती है?`],
    rows: `
      Nile | नील | Africa | अफ़्रीका | 1
      Amazon | अमेज़न | South America | दक्षिण अमेरिका | 1
      Mississippi | मिसिसिपी | North America | उत्तरी अमेरिका | 2
      Danube | डेन्यूब | Europe | यूरोप | 3
      Yangtze | यांग्त्सी | Asia | एशिया | 2
      Congo | कांगो | Africa | अफ़्रीका | 3
      Murray | मरे | Oceania | ओशिआनिया | 4
      Volga | वोल्गा | Europe | यूरोप | 3
      Mekong | मेकांग | Asia | एशिया | 3
      Zambezi | ज़ाम्बेज़ी | Africa | अफ़्रीका | 4
      Rhine | राइन | Europe | यूरोप | 3
      Paraná | पराना | South America | दक्षिण अमेरिका | 4
      Orinoco | ओरिनोको | South America | दक्षिण अमेरिका | 4
      Yukon | युकोन | North America | उत्तरी अमेरिका | 5
      `,
  }));
  return T.flat();
}

function all() {
  return [...india(), ...history(), ...space(), ...nature(), ...sport(), ...arts(), ...physical()];
}

module.exports = { all };
