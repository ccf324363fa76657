# Verbs whose final consonant is doubled before -ed and -ing: stop, stops,
# stopped, stopped, stopping. One set of lines for each consonant that a stem
# of this class may end in.
<V><Inf>	<>
<V><3sg>	s
b<V><Past>	bbed
b<V><PastPart>	bbed
b<V><PresPart>	bbing
d<V><Past>	dded
d<V><PastPart>	dded
d<V><PresPart>	dding
g<V><Past>	gged
g<V><PastPart>	gged
g<V><PresPart>	gging
l<V><Past>	lled
l<V><PastPart>	lled
l<V><PresPart>	lling
m<V><Past>	mmed
m<V><PastPart>	mmed
m<V><PresPart>	mming
n<V><Past>	nned
n<V><PastPart>	nned
n<V><PresPart>	nning
p<V><Past>	pped
p<V><PastPart>	pped
p<V><PresPart>	pping
r<V><Past>	rred
r<V><PastPart>	rred
r<V><PresPart>	rring
t<V><Past>	tted
t<V><PastPart>	tted
t<V><PresPart>	tting
